#include "core/base/Errors.h"

#include "core/base/Cp1251.h"

FileExistsError::FileExistsError(const std::string& path)
    : FileError(Win1251("Файл с таким именем уже есть: «") + path + Win1251("»"), path, FileFault::Exists) {}

IndexError::IndexError(long long index)
    : ExportError("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}

ConvertError::ConvertError(const std::string& text)
    : ExportError("'" + text + "' is not a valid integer value"), text_(text) {}
