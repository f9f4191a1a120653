#include "ui/base/GuardedHandler.h"

#include "ui/base/Seams.h"

#include <exception>
#include <stdexcept>

void ShowCaughtException() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}
