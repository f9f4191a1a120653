#pragma once
// What FileSystem.cpp asks of the platform's file (FileSystem_posix.cpp or
// FileSystem_win.cpp). Only the file code includes this header.
#include "core/base/FileSystem.h"
#include "core/base/WriteFaults.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace filesystem_platform {

[[noreturn]] void ThrowFileError(int osError, const std::string& path);

// Raises "File access denied" for path.
[[noreturn]] void ThrowAccessDenied(const std::string& path);

// Raises the error of a file that cannot be replaced: missing or read-only.
[[noreturn]] void ThrowNotWritable(const std::string& path);

// The system's code for a full disk, and for a failure of the disk itself.
int DiskFullError();
int IoError();

// The system's code for a file another program holds open.
int InUseError();

// The system's code of the failure a test's fault puts on a step (WriteFaults.h).
int ErrorOfFault(const WriteFault& fault);

// Gives the file "to" the permissions of "from"; a failure is not an error.
void CopyPermissions(const std::string& from, const std::string& to);

// Renames from over to in one step; raises the file error of to.
void RenameOver(const std::string& from, const std::string& to);

// Deletes a file whose loss nobody needs to hear of (a temporary copy).
void RemoveQuietly(const std::string& path);

// Makes a rename in the folder of path durable, where the platform needs it;
// 0, or the system's code of the failure.
int SyncFolderOf(const std::string& path);

// The file that path leads to: a symbolic link is followed to the file it
// names, where the platform has them; any other path is returned as it is.
std::string LinkTarget(const std::string& path);

// Whether the folder is marked as one that nobody may write into: on POSIX,
// no write permission at all; never on Windows, where a folder's read-only
// mark keeps nobody from making files in it.
bool FolderMarkedReadOnly(const std::string& folder);

// Opens path for writing in the given mode and returns its handle; raises the
// file error, and FileExistsError when CreateNew finds the file there.
std::intptr_t OpenForWriting(const std::string& path, OutputFile::Mode mode);

// Writes all of the bytes; 0, or the system's code of the failure.
int WriteAll(std::intptr_t handle, const char* bytes, std::size_t size);

// Starts writing what has been written so far to disk, without waiting for
// it, so that the flush at the close has little left to wait for. Only a hint:
// where the platform has no such call, nothing happens.
void StartWriteBack(std::intptr_t handle);

// Flushes the file to disk and closes the handle, which is closed whatever
// fails; 0, or the system's code of the first failure.
int SyncAndClose(std::intptr_t handle);

// Closes the handle of a file that has already failed.
void CloseQuietly(std::intptr_t handle);

}  // namespace filesystem_platform
