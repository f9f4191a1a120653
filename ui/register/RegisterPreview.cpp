#include "ui/register/RegisterPreview.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/register/RegisterPages.h"
#include "ui/register/RegisterPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Where the window keeps the folder the last PDF was saved in.
constexpr const char* kPdfFolderProperty = "registerPdfFolder";

QPushButton* CommandButton(QWidget* parent, const char* name, const char* caption, int icon = -1) {
    auto* button = icon >= 0 ? new QPushButton(ImageListIcon(icon), QString::fromUtf8(caption), parent)
                             : new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

RegisterPreview::RegisterPreview(PaymentRegister reg, QString pdfName, std::function<void(const QString& path)> saved,
                                 QWidget* parent)
    : QDialog(parent),
      register_(std::move(reg)),
      pdfName_(std::move(pdfName)),
      saved_(std::move(saved)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("RegisterPreview"));
    setWindowTitle(QString::fromUtf8("Реестр платежей"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(980, 700);

    printer_->setResolution(kRegisterResolution);
    printer_->setDocName(FromCp1251(register_.title));
    printer_->setCreator(ApplicationTitle());
    printer_->setPageLayout(RegisterPageLayout(register_, *printer_));

    auto* scope = new QLabel(QString::fromUtf8("Реестр: ") + FromCp1251(register_.scopeText), this);
    scope->setObjectName(QStringLiteral("ScopeLabel"));
    QFont bold = scope->font();
    bold.setBold(true);
    scope->setFont(bold);
    pagesLabel_ = new QLabel(this);
    pagesLabel_->setObjectName(QStringLiteral("PagesLabel"));

    // Every command has its letter (Alt and the underlined letter); printing
    // and saving have their usual keys as well, beside the letter.
    QPushButton* print = CommandButton(this, "PrintButton", "&Печать…", 8);
    new QShortcut(QKeySequence::Print, print, print, &QPushButton::click);
    print->setToolTip(QString::fromUtf8("Напечатать реестр на принтере (Ctrl+P)"));
    QPushButton* pdf = CommandButton(this, "SavePdfButton", "&Сохранить в PDF…", 5);
    new QShortcut(QKeySequence::Save, pdf, pdf, &QPushButton::click);
    pdf->setToolTip(QString::fromUtf8("Сохранить реестр в файл PDF (Ctrl+S)"));
    QPushButton* zoomIn = CommandButton(this, "ZoomInButton", "&Крупнее");
    QPushButton* zoomOut = CommandButton(this, "ZoomOutButton", "&Мельче");
    QPushButton* fitWidth = CommandButton(this, "FitWidthButton", "По &ширине");
    QPushButton* wholePage = CommandButton(this, "WholePageButton", "&Лист целиком");
    QPushButton* close = CommandButton(this, "CloseButton", "&Закрыть");

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("PreviewPages"));
    preview_->fitToWidth();
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            Guarded([this](QPrinter* printer) { PaintRegister(register_, *printer); }));
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &RegisterPreview::ShowPageCount);
    // The pages are laid out now, while the window still waits with its wait
    // cursor, rather than when the dialog is first shown.
    preview_->updatePreview();

    connect(print, &QPushButton::clicked, this, Guarded(this, &RegisterPreview::Print));
    connect(pdf, &QPushButton::clicked, this, Guarded(this, &RegisterPreview::SavePdf));
    connect(zoomIn, &QPushButton::clicked, preview_, [this] { preview_->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, preview_, [this] { preview_->zoomOut(); });
    connect(fitWidth, &QPushButton::clicked, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(wholePage, &QPushButton::clicked, preview_, &QPrintPreviewWidget::fitInView);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {print, pdf}) commands->addWidget(button);
    commands->addSpacing(16);
    for (QPushButton* button : {zoomIn, zoomOut, fitWidth, wholePage}) commands->addWidget(button);
    commands->addStretch(1);
    commands->addWidget(close);
    auto* caption = new QHBoxLayout;
    caption->addWidget(scope);
    caption->addStretch(1);
    caption->addWidget(pagesLabel_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(commands);
    column->addLayout(caption);
    column->addWidget(preview_, 1);
}

RegisterPreview::~RegisterPreview() = default;

void RegisterPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FitToScreen(this);
}

int RegisterPreview::PageCount() const { return preview_->pageCount(); }

void RegisterPreview::ShowPageCount() {
    const int pages = PageCount();
    pagesLabel_->setText(FromCp1251(Win1251("Реестр занимает ") + Counted(pages, nouns::kSheet)));
}

void RegisterPreview::Print() {
    if (AppSeams().printerNames().isEmpty()) {
        if (AskQuestion(Win1251("Печатать не на чем: в системе не установлен ни один принтер или не запущена служба "
                                "печати. Сохранить реестр в файл PDF? Его можно напечатать позже или на другом "
                                "компьютере.")))
            SavePdf();
        return;
    }
    // The system's printers, each with its own options; the pages go to the one chosen.
    QPrintDialog dialog(printer_.get(), this);
    dialog.setObjectName(QStringLiteral("RegisterPrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, PageCount());
    dialog.setFromTo(1, PageCount());
    if (AppSeams().execDialog(dialog) != QDialog::Accepted) return;
    const QPageRanges pages = printer_->printRange() == QPrinter::PageRange ? printer_->pageRanges() : QPageRanges();
    // The preview goes on showing every page, whatever was printed.
    printer_->setPrintRange(QPrinter::AllPages);
    printer_->setPageRanges(QPageRanges());
    PaintRegister(register_, *printer_, pages);
}

QObject* RegisterPreview::FolderKeeper() {
    // The outermost window keeps it, so that a preview opened from a dialog (the history) shares it too.
    QWidget* keeper = this;
    while (keeper->parentWidget()) keeper = keeper->parentWidget();
    return keeper;
}

void RegisterPreview::SavePdf() {
    const QString suggestion = RegisterPdfSuggestion(FolderKeeper()->property(kPdfFolderProperty).toString(), pdfName_);
    const QString path = AppSeams().chooseSaveFile(this, QString::fromUtf8("Сохранение реестра платежей в файл PDF"),
                                                   suggestion, QString::fromUtf8("Файлы PDF (*.pdf)"));
    if (path.isEmpty()) return;
    SaveRegisterPdf(register_, path);
    FolderKeeper()->setProperty(kPdfFolderProperty, QFileInfo(path).absolutePath());
    // The file is saved: a log that cannot be written is told, and so is the file.
    if (saved_) RunShowingErrors([&] { saved_(path); });
    ShowMessage(Win1251("Реестр сохранен в файл «") + ToCp1251(QDir::toNativeSeparators(path)) + Win1251("»."));
}
