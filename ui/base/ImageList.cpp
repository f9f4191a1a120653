#include "ui/base/ImageList.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

// Outside any namespace, as the resource initialiser needs.
static void InitResourcesOnce() { Q_INIT_RESOURCE(resources); }

void InitProgramResources() { InitResourcesOnce(); }

namespace {

// The name of a picture's 2× drawing: "@2x" before the suffix, as Qt names it.
QString AtTwice(const QString& resource) {
    const int dot = resource.lastIndexOf(QLatin1Char('.'));
    const int slash = resource.lastIndexOf(QLatin1Char('/'));
    const int at = dot > slash ? dot : resource.size();
    return QString(resource).insert(at, QStringLiteral("@2x"));
}

// An icon made for the device pixel ratio of each screen it is drawn on, by
// make(ratio), and kept once made. Qt 6.4's own icons take their 2× picture
// only from 175 % on, and draw 125 % and 150 % from the small one blown up.
class ScreenIconEngine : public QIconEngine {
public:
    ScreenIconEngine(QSize size, std::function<QPixmap(qreal ratio)> make)
        : size_(size), make_(std::move(make)), made_(std::make_shared<std::map<std::pair<qreal, int>, QPixmap>>()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // size is in the screen's pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        QPixmap made = At(scale > 1.0 ? scale : 1.0, mode);
        if (made.width() > size.width() || made.height() > size.height()) {
            const qreal ratio = made.devicePixelRatio();
            made = made.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            made.setDevicePixelRatio(ratio);
        }
        return made;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return size_.width() <= size.width() && size_.height() <= size.height() ? size_
                                                                                : size_.scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size_}; }
    QIconEngine* clone() const override { return new ScreenIconEngine(*this); }
    QString key() const override { return QStringLiteral("KestrinScreenIcon"); }

private:
    QPixmap At(qreal ratio, QIcon::Mode mode) {
        auto& made = (*made_)[{ratio, static_cast<int>(mode)}];
        if (!made.isNull()) return made;
        QPixmap normal = make_(ratio);
        if (mode != QIcon::Normal && QApplication::style()) {
            // Greyed when disabled, as the style greys every icon of the program.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            normal = QApplication::style()->generatedIconPixmap(mode, normal, &option);
            normal.setDevicePixelRatio(ratio);
        }
        made = normal;
        return made;
    }

    QSize size_;
    std::function<QPixmap(qreal)> make_;
    // Shared with the copies Qt makes of the icon.
    std::shared_ptr<std::map<std::pair<qreal, int>, QPixmap>> made_;
};

// An icon of a picture and its 2× drawing, made for the screen it is drawn on.
QIcon BothSizes(const QString& resource) {
    const QPixmap once(resource);
    if (once.isNull()) return QIcon();
    return QIcon(new ScreenIconEngine(once.size(), [resource](qreal ratio) { return ProgramPicture(resource, ratio); }));
}

QIcon Mark(const char* name) { return BothSizes(QStringLiteral(":/marks/%1.png").arg(QLatin1String(name))); }

}  // namespace

QIcon ImageListIcon(int index) { return BothSizes(QStringLiteral(":/icons/%1.png").arg(index, 2, 10, QLatin1Char('0'))); }

QIcon ErrorMarkIcon() { return Mark("error"); }

QIcon WarningMarkIcon() { return Mark("warning"); }

QIcon SentMarkIcon() { return Mark("sent"); }

QIcon MarksSideBySide(const QIcon& first, const QIcon& second, int size, int gap) {
    const QSize mark(size, size);
    return QIcon(new ScreenIconEngine(QSize(2 * size + gap, size), [=](qreal ratio) {
        // Each mark in the screen's own pixels, the second where the gap ends.
        const QPixmap left = first.pixmap(mark, ratio);
        const QPixmap right = second.pixmap(mark, ratio);
        const int from = qRound((size + gap) * ratio);
        QPixmap both(from + right.width(), std::max(left.height(), right.height()));
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawPixmap(QRect(QPoint(0, 0), left.size()), left);
        painter.drawPixmap(QRect(QPoint(from, 0), right.size()), right);
        painter.end();
        both.setDevicePixelRatio(ratio);
        return both;
    }));
}

QIcon ProgramIcon() {
    // Its four pictures are decoded once: the application keeps the icon as its own.
    QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) return icon;
    for (const char* size : {"16", "32", "48", "256"}) {
        const QString name = QStringLiteral(":/app/icon-%1.png").arg(QLatin1String(size));
        if (QFile::exists(name)) icon.addFile(name);
    }
    QGuiApplication::setWindowIcon(icon);
    return icon;
}

QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio) {
    const QPixmap once(resource);
    if (devicePixelRatio <= 1.0 || once.isNull()) return once;
    QPixmap twice(AtTwice(resource));
    if (twice.isNull()) return once;
    const QSize pixels = (QSizeF(once.size()) * devicePixelRatio).toSize();
    if (twice.size() != pixels) twice = twice.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    twice.setDevicePixelRatio(devicePixelRatio);
    return twice;
}

QPixmap ProgramPicture(const QString& resource, const QWidget* shownOn) {
    return ProgramPicture(resource, shownOn ? shownOn->devicePixelRatioF() : qreal(1));
}
