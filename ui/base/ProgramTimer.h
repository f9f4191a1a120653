#pragma once
// A timer of the window's thread that ticks at a fixed interval from the
// moment it is made until it is destroyed. The program's timers come from the
// timer seam, so that tests can drive them with a fake clock.
#include <functional>
#include <memory>

class QObject;

class ProgramTimer {
public:
    virtual ~ProgramTimer() = default;
    virtual int Interval() const = 0;  // milliseconds
    virtual bool IsActive() const = 0;
};

// The real timer: a QTimer owned by owner, started at once. The tick is
// connected as it is: the window hands in ticks that are already guarded.
std::unique_ptr<ProgramTimer> StartQtTimer(QObject* owner, int intervalMilliseconds, std::function<void()> tick);
