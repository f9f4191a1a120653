#include "ui/base/AfterNextPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Lives as a child of the widget it watches, so it goes with it.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> then, int fallbackMilliseconds)
        : QObject(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
        QTimer::singleShot(fallbackMilliseconds, this, [this] { Run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the paint before the widget draws it; the work
        // follows once the whole paint is done and on screen.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    void Run() {
        if (!then_) return;
        parent()->removeEventFilter(this);
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> then_;
};

}  // namespace

void AfterNextPaint(QWidget* widget, std::function<void()> then, int fallbackMilliseconds) {
    new PaintWatch(widget, std::move(then), fallbackMilliseconds);
}
