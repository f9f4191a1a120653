// The maker's side of the main window: the banner strip with its two rotating
// banners, the help tab's left column with the emblem, the contact panel and
// the scrolling advertisement, and the maker's links.
#include "core/base/Cp1251.h"
#include "core/base/RunTimeRandom.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/ClickableLabel.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MakerInfo.h"
#include "ui/mainwindow/ScrollingText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <algorithm>

namespace {

ClickableLabel* BannerImage(const char* name, int width, bool linked) {
    auto* image = new ClickableLabel;
    image->setObjectName(QLatin1String(name));
    image->setAlignment(Qt::AlignCenter);  // centred, unscaled
    image->setFixedHeight(72);
    if (width > 0) image->setFixedWidth(width);
    if (linked) image->setCursor(Qt::PointingHandCursor);
    return image;
}

// Shows a banner resource; the image remembers its name for whoever asks.
void ShowBanner(QLabel* image, const QString& name) {
    image->setPixmap(ProgramPicture(QStringLiteral(":/banners/") + name, image));
    image->setProperty("banner", name);
    image->setProperty("draws", image->property("draws").toInt() + 1);
}

ClickableLabel* ContactLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool centred) {
    auto* label = new ClickableLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void MakeLink(QLabel* label) {
    QFont font = label->font();
    font.setPixelSize(11);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    label->setCursor(Qt::PointingHandCursor);
}

}  // namespace

void TfmMain::BuildBannerStrip() {
    auto* strip = new QFrame;
    strip->setObjectName(QStringLiteral("Panel16"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    strip->setLineWidth(1);
    strip->setFixedHeight(74);
    Image4 = BannerImage("Image4", 152, true);
    Image5 = BannerImage("Image5", 152, true);
    Image6 = BannerImage("Image6", 0, false);
    Image2 = BannerImage("Image2", 152, true);
    Image3 = BannerImage("Image3", 152, true);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(Image4);
    row->addWidget(Image5);
    row->addWidget(Image6, 1);
    row->addWidget(Image2);
    row->addWidget(Image3);
    for (ClickableLabel* image : {Image2, Image3, Image4, Image5})
        connect(image, &ClickableLabel::clicked, this, Guarded(this, &TfmMain::OpenSite));
    Panel16 = strip;

    Timer2 = StartTimer(20000, &TfmMain::Timer2Timer);
    Timer3 = StartTimer(15000, &TfmMain::Timer3Timer);
}

void TfmMain::BuildHelpColumn() {
    QWidget* column = Panel19;
    column->setAutoFillBackground(true);
    QPalette silver = column->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    column->setPalette(silver);

    auto* panel15 = new QFrame(column);
    panel15->setObjectName(QStringLiteral("Panel15"));
    panel15->setFrameShape(QFrame::Panel);
    panel15->setFrameShadow(QFrame::Sunken);
    panel15->setLineWidth(2);
    panel15->setGeometry(6, 8, 243, 209);
    Image1 = new QLabel(panel15);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 236, 200);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(ProgramPicture(QStringLiteral(":/emblem/EMBLEM"), Image1));

    auto* panel22 = new QFrame(column);
    panel22->setObjectName(QStringLiteral("Panel22"));
    panel22->setFrameShape(QFrame::Panel);
    panel22->setFrameShadow(QFrame::Raised);
    panel22->setGeometry(8, 224, 241, 91);
    QLabel* name = ContactLabel(panel22, "Label12", QString::fromUtf8(maker::Name), {8, 8, 225, 15}, true);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    name->setFont(bold);
    // Windows' Tahoma needs a pixel more at this size than the designed 15.
    name->resize(name->width(), std::max(name->height(), name->fontMetrics().height()));
    name->setStyleSheet(QStringLiteral("color: navy;"));
    for (QLabel* small : {ContactLabel(panel22, "Label13", QString::fromUtf8(maker::PostalAddress), {4, 24, 233, 15}, true),
                          ContactLabel(panel22, "Label14", QString::fromUtf8(maker::Phones), {4, 40, 233, 15}, true)}) {
        QFont font = small->font();
        font.setPixelSize(11);
        small->setFont(font);
    }
    Label15 = ContactLabel(panel22, "Label15", QString::fromUtf8(maker::SiteAddress).remove(QStringLiteral("http://")),
                           {8, 56, 225, 15}, true);
    MakeLink(Label15);
    QLabel* mailCaption = ContactLabel(panel22, "Label17", QStringLiteral("e-mail:"), {30, 72, 40, 15}, false);
    QFont captionFont = mailCaption->font();
    captionFont.setPixelSize(11);
    mailCaption->setFont(captionFont);
    Label16 = ContactLabel(panel22, "Label16", QString::fromUtf8(maker::InfoMailAddress), {70, 72, 165, 15}, false);
    MakeLink(Label16);
    connect(Label15, &ClickableLabel::clicked, this, Guarded(this, &TfmMain::Label15Click));
    connect(Label16, &ClickableLabel::clicked, this, Guarded(this, &TfmMain::Label16Click));

    QStringList lines;
    for (const char* line : maker::Advertisement) lines << QString::fromUtf8(line);
    SecretPanel1 = new ScrollingText(lines, 50, column);
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    SecretPanel1->setGeometry(8, 320, 241, 26);
    column->installEventFilter(this);
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    // The advertisement grows downward with the window.
    if (watched == Panel19 && event->type() == QEvent::Resize)
        SecretPanel1->setGeometry(8, 320, 241, std::max(26, Panel19->height() - 320 - 8));
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::LoadBanners() {
    ShowBanner(Image2, QStringLiteral("RAVOROZA01"));
    ShowBanner(Image3, QStringLiteral("RAVOROZA02"));
    ShowBanner(Image4, QStringLiteral("KESTRIN1"));
    leftBannerNo_ = 1;
    ShowBanner(Image5, QStringLiteral("KESTRIN2"));
    rightBannerNo_ = 2;
}

void TfmMain::RotateBanner(int& own, int other, QLabel* image) {
    if (own == 0) return;  // the banners have not been loaded
    Seams& seams = AppSeams();
    seams.randomize(static_cast<unsigned>(seams.utcMillisecondsOfDay()));
    own = NextBannerNumber(seams.random, other);
    ShowBanner(image, QStringLiteral("KESTRIN%1").arg(own));
}

void TfmMain::Timer2Timer() { RotateBanner(leftBannerNo_, rightBannerNo_, Image4); }
void TfmMain::Timer3Timer() { RotateBanner(rightBannerNo_, leftBannerNo_, Image5); }

void TfmMain::OpenSite() { AppSeams().shellOpen(maker::SiteAddress); }
void TfmMain::Label15Click() { OpenSite(); }
void TfmMain::N3Click() { OpenSite(); }
void TfmMain::Soft1Click() { AppSeams().shellOpen(std::string(maker::SiteAddress) + "/soft"); }
void TfmMain::Label16Click() { AppSeams().shellOpen(std::string("mailto:") + maker::InfoMailAddress); }
void TfmMain::N6Click() { AppSeams().shellOpen(std::string("mailto:") + maker::SupportMailAddress); }
