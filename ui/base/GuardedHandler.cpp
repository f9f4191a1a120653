#include "ui/base/GuardedHandler.h"

#include "ui/base/Seams.h"

#include <exception>

void ShowCaughtException() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownFailure();
    }
}
