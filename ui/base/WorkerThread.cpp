#include "ui/base/WorkerThread.h"

#include "ui/base/AfterNextPaint.h"

#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {

// How long work waits for a paint that does not come.
constexpr int kPaintWaitMilliseconds = 100;

// A child of the owner: when the owner goes, it waits for the work to end, so
// that no thread is left running without its object.
class WorkerThread : public QThread {
public:
    WorkerThread(QObject* owner, std::function<void()> work) : QThread(owner), work_(std::move(work)) {}
    ~WorkerThread() override { wait(); }

protected:
    void run() override { work_(); }

private:
    std::function<void()> work_;
};

}  // namespace

void RunOnWorkerThread(QObject* owner, std::function<void()> work, std::function<void()> done) {
    auto* thread = new WorkerThread(owner, std::move(work));
    QObject::connect(thread, &QThread::finished, owner, [thread, done = std::move(done)] {
        thread->wait();  // finished is emitted just before the thread ends
        thread->deleteLater();
        done();
    });
    thread->start();
}

void RunOnWorkerThreadAfterPaint(QWidget* widget, QObject* owner, std::function<void()> work,
                                 std::function<void()> done) {
    // The widget is painted soon, whether or not it has changed.
    widget->update();
    AfterNextPaint(
        widget,
        [owner = QPointer<QObject>(owner), work = std::move(work), done = std::move(done)]() mutable {
            if (owner) RunOnWorkerThread(owner, std::move(work), std::move(done));
        },
        kPaintWaitMilliseconds);
}
