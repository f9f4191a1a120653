#include "core/base/FileLock.h"

#include "core/base/Cp1251.h"
#include "core/base/FileLockPlatform.h"
#include "core/base/FileSystem.h"
#include "core/base/FileSystemPlatform.h"

#include <thread>

using namespace filelock_platform;

LocksUnsupportedError::LocksUnsupportedError(const std::string& path)
    : FileError(Win1251("Файловая система не поддерживает блокировки: ") + path, path, FileFault::Other) {}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = other.handle_;
        other.handle_ = kNone;
    }
    return *this;
}

bool FileLock::TryTake(const std::string& path) {
    Release();
    const std::intptr_t handle = OpenLockFile(path);
    int osError = 0;
    switch (TryLockFile(handle, osError)) {
        case LockResult::Taken: handle_ = handle; return true;
        case LockResult::HeldByOther: CloseLockFile(handle); return false;
        case LockResult::Unsupported: CloseLockFile(handle); throw LocksUnsupportedError(path);
        case LockResult::Failed: break;
    }
    CloseLockFile(handle);
    filesystem_platform::ThrowFileError(osError, path);
}

bool FileLock::Take(const std::string& path, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (TryTake(path)) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FileLock::WriteNote(std::string_view note) {
    if (Held()) WriteLockNote(handle_, note);
}

void FileLock::Release() {
    if (!Held()) return;
    CloseLockFile(handle_);
    handle_ = kNone;
}

std::string LockNote(const std::string& path) { return ReadLockNote(path); }
