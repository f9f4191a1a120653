#include "core/base/Errors.h"

IndexError::IndexError(long long index)
    : ExportError("List index out of bounds (" + std::to_string(index) + ")") {}

ConvertError::ConvertError(const std::string& text)
    : ExportError("'" + text + "' is not a valid integer value") {}

std::string CauseWithFile(const std::exception& error) {
    const std::string text = error.what();
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (!fileError) return text;
    const std::string& path = fileError->Path();
    if (path.empty()) return text;
    if (text.find(path) != std::string::npos) return text;
    return text + ": " + path;
}
