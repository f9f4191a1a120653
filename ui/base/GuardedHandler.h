#pragma once
// Handlers of the windows run through here: whatever they raise is shown in
// the error box and never reaches Qt's event machinery, which cannot carry an
// exception. The handler is abandoned at the failing step.
#include "ui/base/Seams.h"

#include <exception>
#include <stdexcept>
#include <utility>

template <class Handler>
void RunShowingErrors(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

// The handler wrapped for QObject::connect: the signal's arguments are dropped.
template <class Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&...) { RunShowingErrors(handler); };
}
