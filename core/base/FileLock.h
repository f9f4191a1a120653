#pragma once
// A lock on a file that the system holds for whoever took it: two holders,
// in one process or in two, on one computer or on two that share a network
// folder, never hold it at once, and the system lets it go when the holder
// releases it, closes it or ends, however it ends (a killed program leaves
// no lock behind). The lock file stays where it is; while the lock is held,
// it may say who holds it (its note), for whoever finds it taken.
#include "core/base/Errors.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// The folder's file system gives no locks (a network share mounted without them).
class LocksUnsupportedError : public FileError {
public:
    explicit LocksUnsupportedError(const std::string& path);
};

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of the file at path (made when missing) without waiting:
    // false when another holder has it. Raises the file error of path when
    // the file cannot be opened or made, LocksUnsupportedError where the
    // system gives no locks.
    bool TryTake(const std::string& path);
    // The same, trying again for up to wait while another holder has it.
    bool Take(const std::string& path, std::chrono::milliseconds wait);
    bool Held() const { return handle_ != kNone; }
    // Puts the note in the lock file in place of what it held; a failure is not an error.
    void WriteNote(std::string_view note);
    void Release();

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

// The note of the lock file at path, or "" when it has none or cannot be read.
std::string LockNote(const std::string& path);
