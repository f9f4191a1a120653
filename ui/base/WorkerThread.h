#pragma once
// Long work off the window's thread, so that the window keeps painting and its
// timers keep running meanwhile.
#include <functional>

class QObject;
class QWidget;

// Runs work on a thread of its own, then done on owner's thread (queued, from
// its event loop). work must not throw: it catches what it raises and keeps
// it for done. When owner is destroyed first, its destruction waits for work
// to end and done never runs; so work may use only what it owns, never
// owner's members.
void RunOnWorkerThread(QObject* owner, std::function<void()> work, std::function<void()> done);

// The same, begun once widget has next been painted, so that the work does not
// slow that paint (reading a large file competes with the window's drawing for
// the memory); begun after a moment where no paint comes (a window that is not
// on screen). Nothing is begun where owner or widget is destroyed first.
void RunOnWorkerThreadAfterPaint(QWidget* widget, QObject* owner, std::function<void()> work,
                                 std::function<void()> done);
