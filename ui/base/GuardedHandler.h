#pragma once
// Every handler that Qt calls through a connection (a menu item, a button,
// the payee list, a timer, a link) runs guarded. Qt's signal machinery cannot
// carry an exception: one that leaves a slot skips Qt's own clean-up on the
// way out. So whatever a handler raises is shown in the error box right there,
// and the handler is abandoned at the failing step, as the user expects.
#include <utility>

// Shows the exception being handled in the error box (ShowException), or
// that an unforeseen failure happened for anything that is not a
// std::exception. Call it only inside a catch block.
void ShowCaughtException();

// Runs a handler and shows whatever it raises in the error box.
template <class Handler>
void RunShowingErrors(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowCaughtException();
    }
}

// A handler wrapped for connect(), for a callable...
template <class Handler>
auto Guarded(Handler handler) {
    // The wrapper takes exactly the arguments the handler takes, so that Qt
    // passes the leading ones of the signal's arguments, as to the handler.
    return [handler = std::move(handler)](auto&&... args)
               -> decltype(std::declval<const Handler&>()(std::forward<decltype(args)>(args)...), void()) {
        RunShowingErrors([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

// ...and for a member function of the receiver.
template <class Object, class Result, class... Args>
auto Guarded(Object* object, Result (Object::*member)(Args...)) {
    return [object, member](Args... args) {
        RunShowingErrors([&] { (object->*member)(std::forward<Args>(args)...); });
    };
}
