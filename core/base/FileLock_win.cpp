// Locks on Windows: LockFileEx over a stretch of the file, which a network
// share's server holds for its clients as well; the handle shares reading
// and writing, so that others may open the file to try the lock and read
// its note.
#include "core/base/Cp1251.h"
#include "core/base/FileLockPlatform.h"
#include "core/base/FileSystemPlatform.h"

#include <windows.h>

namespace {

std::wstring Native(const std::string& path) {
    std::wstring out;
    for (const char c : path) out += static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The stretch that is locked: one byte a gigabyte in, where no note reaches.
constexpr DWORD kLockedByteLow = 1u << 30;

}  // namespace

namespace filelock_platform {

std::intptr_t OpenLockFile(const std::string& path) {
    HANDLE h = CreateFileW(Native(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) filesystem_platform::ThrowFileError(static_cast<int>(GetLastError()), path);
    return reinterpret_cast<std::intptr_t>(h);
}

LockResult TryLockFile(std::intptr_t handle, int& osError) {
    OVERLAPPED at{};
    at.Offset = kLockedByteLow;
    if (LockFileEx(AsHandle(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return LockResult::Taken;
    osError = static_cast<int>(GetLastError());
    if (osError == ERROR_LOCK_VIOLATION || osError == ERROR_IO_PENDING) return LockResult::HeldByOther;
    if (osError == ERROR_NOT_SUPPORTED || osError == ERROR_INVALID_FUNCTION) return LockResult::Unsupported;
    return LockResult::Failed;
}

void WriteLockNote(std::intptr_t handle, std::string_view note) {
    const HANDLE h = AsHandle(handle);
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) return;
    DWORD written = 0;
    WriteFile(h, note.data(), static_cast<DWORD>(note.size()), &written, nullptr);
}

std::string ReadLockNote(const std::string& path) {
    // Shared for writing as well: the holder has it open to write.
    HANDLE h = CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string note;
    char chunk[4096];
    DWORD got = 0;
    while (note.size() < 65536 && ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) note.append(chunk, got);
    CloseHandle(h);
    return note;
}

void CloseLockFile(std::intptr_t handle) { CloseHandle(AsHandle(handle)); }

}  // namespace filelock_platform
