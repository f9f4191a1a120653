#pragma once
// The print preview of a register of payment orders: its pages as the
// printer will get them, which documents it holds, and its commands: print
// to any printer the system has, save as a PDF file, zoom, close.
#include "core/register/PaymentRegister.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

class RegisterPreview : public QDialog {
    Q_OBJECT

public:
    // Lays out the pages at once, which takes a while for a register of many
    // documents. pdfName: the name the save dialog suggests, in the folder
    // the last PDF was saved in (the parent window remembers it while the
    // program runs) or in the user's documents; saved is told the path of
    // every PDF file written.
    RegisterPreview(PaymentRegister reg, QString pdfName, std::function<void(const QString& path)> saved,
                    QWidget* parent = nullptr);
    ~RegisterPreview() override;

    const PaymentRegister& Register() const { return register_; }
    // The pages of the preview.
    int PageCount() const;

protected:
    void showEvent(QShowEvent* event) override;  // within the screen, centred on it

private:
    // With no printer, says so and offers the PDF; else the system's print
    // dialog, its page range the register's pages, and the pages chosen.
    void Print();
    void SavePdf();
    // The folder the last PDF was saved in, kept by the outermost window the preview belongs to.
    QObject* FolderKeeper();
    void ShowPageCount();

    PaymentRegister register_;
    QString pdfName_;
    std::function<void(const QString&)> saved_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pagesLabel_ = nullptr;
};
