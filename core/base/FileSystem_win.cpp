// The file operations on Windows, through the wide-character API: the
// program's 1251 names are turned into UTF-16 with the 1251 table, and a path
// too long for the system's old limit is given in its long form.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/FileSystemPlatform.h"

#include <windows.h>

namespace {

std::wstring Wide(const std::string& path) {
    std::wstring out;
    out.reserve(path.size());
    for (char c : path) out += static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.rfind(start, 0) == 0; }

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\…" or "\\server\share\…": a path that names its drive or server and its whole way.
bool IsFullPath(const std::wstring& path) {
    if (path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1])) return true;
    return path.size() >= 3 && path[1] == L':' && IsSlash(path[2]);
}

// The old limit of a path in the system's calls: 260 characters with the
// closing zero for a file, 12 fewer for a folder (room for an 8.3 name).
constexpr std::size_t kOldPathLimit = 260 - 12;

}  // namespace

std::wstring SystemPathOf(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) return wide;
    // A relative path is as long as the folder it is taken in makes it.
    if (wide.size() < kOldPathLimit && IsFullPath(wide)) return wide;
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    if (full.size() < kOldPathLimit) return wide;
    // The long form is taken as it stands ("." and ".." are not resolved, "/"
    // is not a separator), so it is made of the full path.
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

namespace {

std::wstring Native(const std::string& path) { return SystemPathOf(path); }

// A path as the user reads it: without the long form's prefix.
std::wstring WithoutLongForm(const std::wstring& path) {
    if (StartsWith(path, L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (StartsWith(path, L"\\\\?\\")) return path.substr(4);
    return path;
}

int LastError() { return static_cast<int>(GetLastError()); }

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

namespace filesystem_platform {

void ThrowFileError(int osError, const std::string& path) {
    throw FileError(FileErrorText(osError, path), path, FileFaultOf(osError, path));
}

void ThrowAccessDenied(const std::string& path) { ThrowFileError(ERROR_ACCESS_DENIED, path); }

void ThrowNotWritable(const std::string& path) { ThrowFileError(ERROR_ACCESS_DENIED, path); }

int DiskFullError() { return ERROR_DISK_FULL; }

int IoError() { return ERROR_WRITE_FAULT; }

int InUseError() { return ERROR_SHARING_VIOLATION; }

// A new file on Windows takes the folder's permissions, as the replaced one had.
void CopyPermissions(const std::string&, const std::string&) {}

void RenameOver(const std::string& from, const std::string& to) {
    if (!MoveFileExW(Native(from).c_str(), Native(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowFileError(LastError(), to);
}

bool FolderMarkedReadOnly(const std::string&) { return false; }

void RemoveQuietly(const std::string& path) { DeleteFileW(Native(path).c_str()); }

// MOVEFILE_WRITE_THROUGH has already made the rename durable.
int SyncFolderOf(const std::string&) { return 0; }

// Links are rare on Windows and need rights an accountant seldom has; a path
// is taken as it is.
std::string LinkTarget(const std::string& path) { return path; }

std::intptr_t OpenForWriting(const std::string& path, OutputFile::Mode mode) {
    DWORD access = GENERIC_WRITE;
    DWORD disposition = CREATE_ALWAYS;
    switch (mode) {
        case OutputFile::Mode::CreateOrTruncate: break;
        case OutputFile::Mode::CreateNew: disposition = CREATE_NEW; break;
        case OutputFile::Mode::AppendExisting:
            access = FILE_APPEND_DATA;
            disposition = OPEN_EXISTING;
            break;
    }
    HANDLE h = CreateFileW(Native(path).c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const int err = LastError();
        if (mode == OutputFile::Mode::CreateNew && (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS))
            throw FileExistsError(path);
        ThrowFileError(err, path);
    }
    return reinterpret_cast<std::intptr_t>(h);
}

int WriteAll(std::intptr_t handle, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        DWORD put = 0;
        if (!WriteFile(AsHandle(handle), bytes + done, static_cast<DWORD>(size - done), &put, nullptr)) return LastError();
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

void StartWriteBack(std::intptr_t) {}

int SyncAndClose(std::intptr_t handle) {
    const int error = FlushFileBuffers(AsHandle(handle)) ? 0 : LastError();
    CloseHandle(AsHandle(handle));
    return error;
}

void CloseQuietly(std::intptr_t handle) { CloseHandle(AsHandle(handle)); }

}  // namespace filesystem_platform

using filesystem_platform::ThrowFileError;

std::string FileErrorText(int osError, const std::string&) {
    switch (osError) {
        case ERROR_FILE_NOT_FOUND: return "File not found";
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: return "Invalid filename";
        case ERROR_ACCESS_DENIED: return "File access denied";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "Disk full";
        default: return "I/O error " + std::to_string(osError);
    }
}

FileFault FileFaultOf(int osError, const std::string& path) {
    switch (osError) {
        case ERROR_FILE_NOT_FOUND: return FileFault::Missing;
        case ERROR_PATH_NOT_FOUND: return FileFault::FolderMissing;
        case ERROR_INVALID_NAME:
        case ERROR_FILENAME_EXCED_RANGE: return FileFault::BadName;
        // Windows opens no folder as a file, and says only that access is denied;
        // it says the same of a file another program holds open when the file
        // is to be replaced by a rename.
        case ERROR_ACCESS_DENIED:
            if (DirectoryExists(path)) return FileFault::NotRegularFile;
            return HeldOpenElsewhere(path) ? FileFault::InUse : FileFault::AccessDenied;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return FileFault::InUse;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return FileFault::DiskFull;
        default: return FileFault::Other;
    }
}

bool HeldOpenElsewhere(const std::string& path) {
    // A read-only mark denies writing by itself, and so do the hidden and
    // system marks to a file created anew over one that has them.
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    constexpr DWORD kDenyingMarks =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kDenyingMarks)) return false;
    // Opened for writing and deleting, sharing everything with everyone and
    // changing nothing: a holder that shares less makes it a sharing
    // violation; if it opens, the file itself may be written, and what was
    // refused was refused for a holder (a rename over an open file is).
    HANDLE h = CreateFileW(Native(path).c_str(), GENERIC_WRITE | DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Native(path.empty() ? std::string(".") : path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadWholeFile(const std::string& path) {
    // Other writers are refused while the file is read.
    HANDLE h = CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw CannotOpenFile(path, LastError());
    std::string contents;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) contents.append(chunk, got);
    CloseHandle(h);
    return contents;
}

namespace {

FileStamp StampFromInfo(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStamp stamp;
    stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                               info.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

}  // namespace

std::time_t WrittenAt(const FileStamp& stamp) {
    // The stamp is a FILETIME: hundreds of nanoseconds since 1601.
    constexpr std::int64_t kPerSecond = 10000000;
    constexpr std::int64_t kFrom1601To1970 = 11644473600LL * kPerSecond;
    const std::int64_t since1970 = stamp.modified - kFrom1601To1970;
    return static_cast<std::time_t>(since1970 / kPerSecond - (since1970 % kPerSecond < 0 ? 1 : 0));
}

StampedContents ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // Other writers are refused while the file is read.
    HANDLE h = CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw CannotOpenFile(path, LastError());
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(h);
        throw NotRegularFileError(path);
    }
    StampedContents contents;
    contents.stamp = StampFromInfo(info);
    if (contents.stamp.size > maxBytes) {
        CloseHandle(h);
        throw FileTooLargeError(path, contents.stamp.size);
    }
    // One byte more than the file has, so that its end is seen without growing the buffer.
    contents.bytes = ByteBuffer::Uninitialized(static_cast<std::size_t>(contents.stamp.size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == contents.bytes.size()) {
            if (done > maxBytes) break;
            const std::uint64_t grown = done + (done < 65536 ? 65536 : done / 2);
            contents.bytes.Grow(static_cast<std::size_t>(grown < maxBytes + 1 ? grown : maxBytes + 1));
        }
        const std::size_t want = contents.bytes.size() - done;
        DWORD got = 0;
        if (!ReadFile(h, contents.bytes.data() + done, static_cast<DWORD>(want < 0x40000000 ? want : 0x40000000), &got,
                      nullptr)) {
            const int err = LastError();
            CloseHandle(h);
            ThrowFileError(err, path);
        }
        if (got == 0) break;
        done += got;
    }
    CloseHandle(h);
    contents.bytes.Shorten(done);
    if (done > maxBytes) throw FileTooLargeError(path, done);
    return contents;
}

bool StampOf(const std::string& path, FileStamp& stamp) {
    HANDLE h = CreateFileW(Native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(h, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (ok) stamp = StampFromInfo(info);
    return ok;
}

std::uint64_t FileSizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Native(path).c_str(), GetFileExInfoStandard, &data)) ThrowFileError(LastError(), path);
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool IsReplaceableFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

namespace {

// The volume and file index that name a file whatever path leads to it.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // No access is asked for, so a file that others hold open is still found.
    HANDLE h = CreateFileW(Native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    return known;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    if (!FileIdentity(a, first) || !FileIdentity(b, second)) return false;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

void CopyFileNoOverwrite(const std::string& src, const std::string& dst) {
    if (!CopyFileW(Native(src).c_str(), Native(dst).c_str(), TRUE)) {
        const int err = LastError();
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) throw FileExistsError(dst);
        ThrowFileError(err, dst);
    }
}

void RemoveFile(const std::string& path) {
    if (!DeleteFileW(Native(path).c_str())) ThrowFileError(LastError(), path);
}

std::string ExecutablePath() {
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0 || length >= name.size()) return {};
    name.resize(length);
    // A program started by its long form is named so; its folder is shown without it.
    const std::wstring wide = WithoutLongForm(name);
    std::string path;
    for (const wchar_t c : wide) {
        const int byte = UnicodeToCp1251(static_cast<char32_t>(c));
        if (byte < 0) return {};
        path += static_cast<char>(byte);
    }
    return path;
}
