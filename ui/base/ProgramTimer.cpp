#include "ui/base/ProgramTimer.h"

#include <QTimer>

namespace {

class QtTimer : public ProgramTimer {
public:
    QtTimer(QObject* owner, int interval, std::function<void()> tick) : timer_(new QTimer(owner)) {
        timer_->setInterval(interval);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(tick));
        timer_->start();
    }
    ~QtTimer() override { delete timer_; }
    int Interval() const override { return timer_->interval(); }
    bool IsActive() const override { return timer_->isActive(); }

private:
    QTimer* timer_;
};

}  // namespace

std::unique_ptr<ProgramTimer> StartQtTimer(QObject* owner, int intervalMilliseconds, std::function<void()> tick) {
    return std::make_unique<QtTimer>(owner, intervalMilliseconds, std::move(tick));
}
