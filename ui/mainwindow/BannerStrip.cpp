#include "ui/mainwindow/BannerStrip.h"

#include "core/base/RunTimeRandom.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/ClickableLabel.h"

#include <QHBoxLayout>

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

}  // namespace

BannerStrip::BannerStrip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel16"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setFixedHeight(74);
    Image4 = BannerImage("Image4", 152, true);
    Image5 = BannerImage("Image5", 152, true);
    ClickableLabel* Image6 = BannerImage("Image6", 0, false);
    Image2 = BannerImage("Image2", 152, true);
    Image3 = BannerImage("Image3", 152, true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(Image4);
    row->addWidget(Image5);
    row->addWidget(Image6, 1);
    row->addWidget(Image2);
    row->addWidget(Image3);
    // The bank's banners, too, lead to the maker's site, and are named for what they do.
    for (ClickableLabel* image : {Image4, Image5})
        image->setAccessibleName(QString::fromUtf8("Открыть сайт ООО «КЕСТРИН-ОРТАВА» (баннер фирмы)"));
    for (ClickableLabel* image : {Image2, Image3})
        image->setAccessibleName(QString::fromUtf8("Открыть сайт ООО «КЕСТРИН-ОРТАВА» (баннер АКБ «Талва»)"));
    for (ClickableLabel* image : {Image2, Image3, Image4, Image5})
        connect(image, &ClickableLabel::clicked, this, &BannerStrip::bannerClicked);
}

void BannerStrip::LoadBanners() {
    ShowBanner(Image2, QStringLiteral("RAVOROZA01"));
    ShowBanner(Image3, QStringLiteral("RAVOROZA02"));
    ShowBanner(Image4, QStringLiteral("KESTRIN1"));
    leftBannerNo_ = 1;
    ShowBanner(Image5, QStringLiteral("KESTRIN2"));
    rightBannerNo_ = 2;
}

void BannerStrip::RotateLeft() { Rotate(leftBannerNo_, rightBannerNo_, Image4); }
void BannerStrip::RotateRight() { Rotate(rightBannerNo_, leftBannerNo_, Image5); }

void BannerStrip::Rotate(int& own, int other, QLabel* image) {
    if (own == 0) return;  // the banners have not been loaded
    Seams& seams = AppSeams();
    seams.randomize(static_cast<unsigned>(seams.utcMillisecondsOfDay()));
    own = NextBannerNumber(seams.random, other);
    ShowBanner(image, QStringLiteral("KESTRIN%1").arg(own));
}
