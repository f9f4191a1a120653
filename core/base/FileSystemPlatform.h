#pragma once
// What FileSystem.cpp asks of the platform's file (FileSystem_posix.cpp or
// FileSystem_win.cpp). Only the file code includes this header.
#include <string>

namespace filesystem_platform {

[[noreturn]] void ThrowFileError(int osError, const std::string& path);

// Raises the error of a file that cannot be replaced: missing or read-only.
[[noreturn]] void ThrowNotWritable(const std::string& path);

// Gives the file "to" the permissions of "from"; a failure is not an error.
void CopyPermissions(const std::string& from, const std::string& to);

// Renames from over to in one step; raises the file error of to.
void RenameOver(const std::string& from, const std::string& to);

// Deletes a file whose loss nobody needs to hear of (a temporary copy).
void RemoveQuietly(const std::string& path);

// Makes a rename in the folder of path durable, where the platform needs it.
void SyncFolderOf(const std::string& path);

}  // namespace filesystem_platform
