#include "core/base/Errors.h"

IndexError::IndexError(long long index)
    : ExportError("List index out of bounds (" + std::to_string(index) + ")") {}

ConvertError::ConvertError(const std::string& text)
    : ExportError("'" + text + "' is not a valid integer value") {}
