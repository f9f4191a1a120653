#pragma once
// What FileLock.cpp asks of the platform (FileLock_posix.cpp or FileLock_win.cpp).
#include <cstdint>
#include <string>
#include <string_view>

namespace filelock_platform {

// Opens the lock file for reading and writing, made when missing, shared with
// the others who open it; raises the file error of path.
std::intptr_t OpenLockFile(const std::string& path);
enum class LockResult { Taken, HeldByOther, Unsupported, Failed };
// Locks the open file without waiting, over a stretch of it far past its
// note, so that the note stays readable by all; osError tells a failure.
LockResult TryLockFile(std::intptr_t handle, int& osError);
// Gives the file the note in place of what it held.
void WriteLockNote(std::intptr_t handle, std::string_view note);
// The note of the lock file at path, or "" when it cannot be read.
std::string ReadLockNote(const std::string& path);
// Closes the file, which lets go of its lock.
void CloseLockFile(std::intptr_t handle);

}  // namespace filelock_platform
