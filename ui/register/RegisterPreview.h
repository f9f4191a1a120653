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
    // documents. pdfSuggestion: the folder and name the save dialog starts
    // with; saved is told the path of every PDF file written.
    RegisterPreview(PaymentRegister reg, QString pdfSuggestion, std::function<void(const QString& path)> saved,
                    QWidget* parent = nullptr);
    ~RegisterPreview() override;

    const PaymentRegister& Register() const { return register_; }
    // The pages of the preview.
    int PageCount() const;

private:
    void Print();
    void SavePdf();
    void ShowPageCount();

    PaymentRegister register_;
    QString pdfSuggestion_;
    std::function<void(const QString&)> saved_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pagesLabel_ = nullptr;
};
