#pragma once
#include <QDialog>
#include <string>

class QPlainTextEdit;

// The text viewer for the log and the bank file. What it shows can be edited
// but is never written back; every use starts from an empty control.
class TfmLog : public QDialog {
    Q_OBJECT
public:
    explicit TfmLog(QWidget* parent = nullptr);

    void Clear();
    // Loads the whole file as 1251 text; raises "Cannot open file %s".
    void LoadFile(const std::string& path);

    QPlainTextEdit* RichEdit1 = nullptr;

protected:
    // Shown maximised; its own size, to which the user may restore it, fits the screen too.
    void showEvent(QShowEvent* event) override;
};
