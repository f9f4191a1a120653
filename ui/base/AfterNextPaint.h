#pragma once
// Work that must wait until the user can see the window: it runs from the
// event loop once a widget has next been painted, that is after the paint
// has been handed to the screen, not in the middle of it.
#include <functional>

class QWidget;

// Runs then once, from the event loop, right after widget's next paint; or
// after fallbackMilliseconds when no paint comes (a window that is not on
// screen is never painted, and the work must not wait for it for ever).
// Nothing runs once widget has been destroyed. then must not throw: pass a
// guarded handler.
void AfterNextPaint(QWidget* widget, std::function<void()> then, int fallbackMilliseconds);
