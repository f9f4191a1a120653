// The program's pictures on screens of 125 %, 150 % and 200 %: each has its
// drawing at twice its size, and the screen gets that one, made to its own
// pixels, rather than the small one blown up.
#include "ui/base/ImageList.h"

#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QImage Image(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }
QImage Image(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }
QImage Image(const QString& resource) { return Image(QImage(resource)); }

QStringList Pictures() {
    QStringList pictures;
    for (int i = 1; i <= 10; ++i) pictures << QStringLiteral(":/banners/KESTRIN%1").arg(i);
    pictures << QStringLiteral(":/banners/RAVOROZA01") << QStringLiteral(":/banners/RAVOROZA02")
             << QStringLiteral(":/emblem/EMBLEM");
    for (int i = 0; i < 20; ++i) pictures << QStringLiteral(":/icons/%1.png").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* mark : {"error", "warning", "sent"}) pictures << QStringLiteral(":/marks/%1.png").arg(mark);
    return pictures;
}

QString AtTwice(QString resource) {
    const int dot = resource.lastIndexOf(QLatin1Char('.'));
    return resource.insert(dot > resource.lastIndexOf(QLatin1Char('/')) ? dot : resource.size(), QStringLiteral("@2x"));
}

TEST(ScreenPictures, EveryPictureIsDrawnAtTwiceItsSizeToo) {
    for (const QString& picture : Pictures()) {
        const QImage once(picture);
        const QImage twice(AtTwice(picture));
        ASSERT_FALSE(once.isNull()) << picture.toStdString();
        ASSERT_FALSE(twice.isNull()) << AtTwice(picture).toStdString();
        EXPECT_EQ(twice.size(), once.size() * 2) << picture.toStdString();
        // The banners and the emblem (their text, their curves) are drawn
        // anew, not blown up; an icon of square pixels may double them.
        if (!picture.endsWith(QLatin1String(".png"))) {
            EXPECT_NE(Image(twice), Image(once.scaled(once.size() * 2))) << picture.toStdString();
        }
    }
}

TEST(ScreenPictures, AScreenGetsThePictureInItsOwnPixels) {
    const QString banner = QStringLiteral(":/banners/KESTRIN1");
    const struct {
        qreal ratio;
        QSize pixels;
    } screens[] = {{1.0, {150, 70}}, {1.25, {188, 88}}, {1.5, {225, 105}}, {2.0, {300, 140}}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.ratio);
        const QPixmap shown = ProgramPicture(banner, screen.ratio);
        EXPECT_EQ(shown.size(), screen.pixels);
        EXPECT_EQ(shown.devicePixelRatio(), screen.ratio);
        // Its usual size on the screen, to the pixel.
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(150, 70));
    }
    EXPECT_EQ(Image(ProgramPicture(banner, 1.0)), Image(banner));
    EXPECT_EQ(Image(ProgramPicture(banner, 2.0)), Image(AtTwice(banner)));
    EXPECT_EQ(Image(ProgramPicture(banner, 1.5)),
              Image(QPixmap(AtTwice(banner)).scaled(225, 105, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

TEST(ScreenPictures, IconsAndMarksTakeTheirDrawingForTheScreen) {
    const QString menuIcon = QStringLiteral(":/icons/08.png");
    EXPECT_EQ(Image(ImageListIcon(8).pixmap(QSize(16, 16), 1.0)), Image(menuIcon));
    EXPECT_EQ(Image(ImageListIcon(8).pixmap(QSize(16, 16), 2.0)), Image(AtTwice(menuIcon)));
    // 125 % and 150 %: the 2× drawing made to the screen's pixels.
    for (const qreal ratio : {1.25, 1.5}) {
        const QPixmap shown = ImageListIcon(8).pixmap(QSize(16, 16), ratio);
        EXPECT_EQ(shown.size(), QSize(16, 16) * ratio) << ratio;
        EXPECT_EQ(Image(shown), Image(ProgramPicture(menuIcon, ratio))) << ratio;
    }
    EXPECT_EQ(Image(SentMarkIcon().pixmap(QSize(16, 16), 2.0)), Image(AtTwice(QStringLiteral(":/marks/sent.png"))));
    // A disabled command's icon is greyed by the style, at the screen's pixels too.
    const QPixmap greyed = ImageListIcon(8).pixmap(QSize(16, 16), 2.0, QIcon::Disabled);
    EXPECT_EQ(greyed.size(), QSize(32, 32));
    EXPECT_NE(Image(greyed), Image(AtTwice(menuIcon)));

    // Two marks side by side keep both drawings.
    const QIcon both = MarksSideBySide(ErrorMarkIcon(), SentMarkIcon(), 16, 2);
    const QImage wide = Image(both.pixmap(QSize(34, 16), 2.0));
    ASSERT_EQ(wide.size(), QSize(68, 32));
    EXPECT_EQ(wide.copy(0, 0, 32, 32), Image(AtTwice(QStringLiteral(":/marks/error.png"))));
    EXPECT_EQ(wide.copy(36, 0, 32, 32), Image(AtTwice(QStringLiteral(":/marks/sent.png"))));
    EXPECT_EQ(both.pixmap(QSize(34, 16), 1.0).size(), QSize(34, 16));
    EXPECT_EQ(both.pixmap(QSize(34, 16), 1.5).size(), QSize(51, 24));
}

}  // namespace
