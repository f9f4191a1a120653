#include "ui/about/AboutForm.h"

#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/ScreenFit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

QLabel* Text(QWidget* parent, const char* name, const char* text, QRect geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The designed height, or what the text needs with the platform's font.
    geometry.setHeight(std::max(geometry.height(), label->sizeHint().height()));
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(298, 213);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(8, 8, 281, 161);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/emblem/EMBLEM")));

    ProductName = Text(panel, "ProductName", "KESTRIN EXPORT", {96, 14, 174, 20}, Qt::AlignHCenter);
    QFont title = ProductName->font();
    title.setBold(true);
    title.setPixelSize(16);
    ProductName->setFont(title);
    Version = Text(panel, "Version", "Version 1.0a [08.09.2003]", {104, 40, 154, 13}, Qt::AlignHCenter);
    Text(panel, "CopyrightLabel", "© ООО \"КЕСТРИН-ОРТАВА\", 2003", {8, 72, 265, 13}, Qt::AlignLeft);
    Text(panel, "Label2", "Кестрин-Zize", {8, 88, 265, 13}, Qt::AlignHCenter);
    Text(panel, "Label1", "Разработка: группа программ Кестрин-Zize", {8, 106, 265, 13}, Qt::AlignLeft);
    Comments = Text(panel, "Comments",
                    "Конвертор платежных поручений из формата 1С в формат системы банк-клиент АКБ \"Талва\".",
                    {8, 124, 265, 30}, Qt::AlignLeft);
    Comments->setWordWrap(true);
    Comments->setGeometry(8, 124, 265, std::max(30, Comments->heightForWidth(265)));

    // The frame, the button and the box grow only if the comment needs more lines.
    const int panelHeight = std::max(161, Comments->geometry().bottom() + 7);
    panel->setFixedHeight(panelHeight);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 8 + panelHeight + 11, 75, 25);
    setFixedSize(298, std::max(213, OKButton->geometry().bottom() + 9));
    OKButton->setDefault(true);  // Enter presses it
    connect(OKButton, &QPushButton::clicked, this, Guarded(this, &TAboutBox::OKButtonClick));
}

void TAboutBox::OKButtonClick() { accept(); }

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FitToScreen(this);
}
