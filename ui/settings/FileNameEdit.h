#pragma once
// A file-name field in the manner of the RX library's file-name edit: a flat
// edit on the info-tip colour with a small browse button at its right that
// opens the file-open dialog.
#include <QString>
#include <QWidget>
#include <string>

class QLineEdit;
class QToolButton;

class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    // The filter of the file-open dialog: "Файл импорта" (*.txt*) and
    // "Все файлы (*.*)" (*.*), in Qt's notation.
    static QString DialogFilter();

    // The path in the field as 1251 text: taken whole, spaces and all, with
    // the surrounding blanks trimmed and a pair of enclosing double quotes
    // removed.
    std::string FileName() const;
    // Puts a path into the field; the field shows it as it is.
    void SetFileName(const std::string& fileName);

    // The title of the file-open dialog ("Выбор файла обмена с 1С").
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }
    const QString& DialogTitle() const { return dialogTitle_; }

    // What the browse button does: a chosen file replaces the text, a
    // cancelled dialog leaves it alone. The dialog starts at the file named
    // in the field, or in the user's documents folder (OpenDialogStart).
    void Browse();

    // What the browse button is called where a screen reader or its tooltip
    // names it: what it chooses ("Выбрать файл для банка").
    void NameBrowseButton(const QString& name);

    QLineEdit* Edit() const { return edit_; }            // objectName "edit"
    QToolButton* BrowseButton() const { return button_; }  // objectName "browse"

private:
    QLineEdit* edit_;
    QToolButton* button_;
    QString dialogTitle_;
};
