#include "app/Errors.h"

#include "app/FileSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

IndexError::IndexError(long long index)
    : ExportError("List index out of bounds (" + std::to_string(index) + ")") {}

ConvertError::ConvertError(const std::string& text)
    : ExportError("'" + text + "' is not a valid integer value") {}

std::string FileErrorText(int osError, [[maybe_unused]] const std::string& path) {
#ifdef _WIN32
    switch (osError) {
        case ERROR_FILE_NOT_FOUND: return "File not found";
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: return "Invalid filename";
        case ERROR_ACCESS_DENIED: return "File access denied";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "Disk full";
        default: break;
    }
#else
    switch (osError) {
        case ENOENT:
            // A missing folder is told apart from a missing file, as Windows does.
            return DirectoryExists(ParentDirectory(path)) ? "File not found" : "Invalid filename";
        case ENOTDIR:
        case ENAMETOOLONG: return "Invalid filename";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return "File access denied";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "Disk full";
        default: break;
    }
#endif
    return "I/O error " + std::to_string(osError);
}

FileError CannotOpenFile(const std::string& path) {
    return FileError("Cannot open file " + path);
}
