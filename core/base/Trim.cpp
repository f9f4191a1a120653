#include "core/base/Trim.h"

std::string TrimControls(std::string_view text) { return std::string(TrimmedControls(text)); }
