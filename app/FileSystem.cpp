#include "app/FileSystem.h"

#include "app/Cp1251.h"
#include "app/Errors.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void ThrowFileError(int osError, const std::string& path) {
    throw FileError(FileErrorText(osError, path));
}

#ifdef _WIN32
std::wstring Native(const std::string& path) {
    std::wstring out;
    out.reserve(path.size());
    for (char c : path) out += static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}
[[maybe_unused]] int LastError() { return static_cast<int>(GetLastError()); }
#else
// Linux file names are UTF-8; the program's are 1251.
std::string Native(const std::string& path) { return Cp1251ToUtf8(path); }
[[maybe_unused]] int LastError() { return errno; }
#endif

}  // namespace

bool FileExists(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    struct stat st{};
    return stat(Native(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
#endif
}

bool DirectoryExists(const std::string& path) {
    const std::string dir = path.empty() ? std::string(".") : path;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(Native(dir).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    struct stat st{};
    return stat(Native(dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

std::string ParentDirectory(const std::string& path) {
#ifdef _WIN32
    const auto cut = path.find_last_of("\\/:");
#else
    const auto cut = path.rfind('/');
#endif
    if (cut == std::string::npos) return {};
    if (cut == 0) return path.substr(0, 1);
    return path.substr(0, cut);
}

std::string DirectoryWithSeparator(const std::string& path) {
    std::string dir = ParentDirectory(path);
    if (dir.empty() || dir.back() != kPathSeparator) dir += kPathSeparator;
    return dir;
}

std::string ReadWholeFile(const std::string& path) {
    std::string contents;
#ifdef _WIN32
    // Other writers are refused while the file is read.
    HANDLE h = CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw CannotOpenFile(path);
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) contents.append(chunk, got);
    CloseHandle(h);
#else
    const int fd = open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CannotOpenFile(path);
    struct stat st{};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        throw CannotOpenFile(path);
    }
    if (st.st_size > 0) contents.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            close(fd);
            ThrowFileError(err, path);
        }
        if (got == 0) break;
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
#endif
    return contents;
}

std::uint64_t FileSizeOf(const std::string& path) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Native(path).c_str(), GetFileExInfoStandard, &data)) ThrowFileError(LastError(), path);
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
#else
    struct stat st{};
    if (stat(Native(path).c_str(), &st) != 0) ThrowFileError(errno, path);
    return static_cast<std::uint64_t>(st.st_size);
#endif
}

bool IsWritableFile(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(Native(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
#else
    // A file without any write permission counts as read-only even for root,
    // as the read-only attribute does on Windows.
    struct stat st{};
    if (stat(Native(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return (st.st_mode & 0222) != 0 && access(Native(path).c_str(), W_OK) == 0;
#endif
}

void CopyFileNoOverwrite(const std::string& src, const std::string& dst) {
#ifdef _WIN32
    if (!CopyFileW(Native(src).c_str(), Native(dst).c_str(), TRUE)) {
        const int err = LastError();
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) throw FileExistsError(dst);
        ThrowFileError(err, dst);
    }
#else
    const std::string contents = ReadWholeFile(src);
    const int fd = open(Native(dst).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) throw FileExistsError(dst);
        ThrowFileError(errno, dst);
    }
    std::size_t done = 0;
    int err = 0;
    while (done < contents.size()) {
        const ssize_t put = write(fd, contents.data() + done, contents.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) { err = errno; break; }
        done += static_cast<std::size_t>(put);
    }
    if (err == 0 && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        // A partial archive is worse than none: the caller keeps the original.
        unlink(Native(dst).c_str());
        ThrowFileError(err, dst);
    }
#endif
}

void RemoveFile(const std::string& path) {
#ifdef _WIN32
    if (!DeleteFileW(Native(path).c_str())) ThrowFileError(LastError(), path);
#else
    if (unlink(Native(path).c_str()) != 0) ThrowFileError(errno, path);
#endif
}

void ReplaceFileContents(const std::string& path, std::string_view contents) {
    if (!IsWritableFile(path)) {
#ifdef _WIN32
        ThrowFileError(ERROR_ACCESS_DENIED, path);
#else
        ThrowFileError(FileExists(path) ? EACCES : ENOENT, path);
#endif
    }
    const std::string temporary = path + ".new";
    try {
        OutputFile out(temporary, OutputFile::Mode::CreateOrTruncate);
        out.Write(contents);
        out.Close();
#ifndef _WIN32
        struct stat st{};
        if (stat(Native(path).c_str(), &st) == 0) chmod(Native(temporary).c_str(), st.st_mode & 07777);
#endif
    } catch (...) {
#ifdef _WIN32
        DeleteFileW(Native(temporary).c_str());
#else
        unlink(Native(temporary).c_str());
#endif
        throw;
    }
#ifdef _WIN32
    if (!MoveFileExW(Native(temporary).c_str(), Native(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int err = LastError();
        DeleteFileW(Native(temporary).c_str());
        ThrowFileError(err, path);
    }
#else
    if (std::rename(Native(temporary).c_str(), Native(path).c_str()) != 0) {
        const int err = errno;
        unlink(Native(temporary).c_str());
        ThrowFileError(err, path);
    }
    // The rename itself is made durable by flushing the folder.
    const int dirFd = open(Native(DirectoryWithSeparator(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
#endif
}

#ifdef _WIN32
const OutputFile::Handle OutputFile::kClosed = INVALID_HANDLE_VALUE;
#else
const OutputFile::Handle OutputFile::kClosed = -1;
#endif

OutputFile::OutputFile(const std::string& path, Mode mode) : path_(path), handle_(kClosed) {
#ifdef _WIN32
    const bool append = mode == Mode::AppendExisting;
    handle_ = CreateFileW(Native(path).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          append ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) ThrowFileError(LastError(), path);
#else
    const int flags = mode == Mode::AppendExisting ? (O_WRONLY | O_APPEND) : (O_WRONLY | O_CREAT | O_TRUNC);
    handle_ = open(Native(path).c_str(), flags | O_CLOEXEC, 0644);
    if (handle_ < 0) {
        handle_ = kClosed;
        ThrowFileError(errno, path);
    }
    struct stat st{};
    if (fstat(handle_, &st) == 0 && S_ISDIR(st.st_mode)) Fail(EISDIR);
#endif
}

OutputFile::~OutputFile() {
    if (!IsOpen()) return;
    try {
        Close();
    } catch (...) {
        // Destruction happens while another error unwinds; that error is the one to report.
    }
}

void OutputFile::Write(std::string_view bytes) {
    buffer_.append(bytes.data(), bytes.size());
    if (buffer_.size() >= (1u << 16)) Flush();
}

void OutputFile::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
#ifdef _WIN32
        DWORD put = 0;
        if (!WriteFile(handle_, buffer_.data() + done, static_cast<DWORD>(buffer_.size() - done), &put, nullptr))
            Fail(LastError());
#else
        const ssize_t put = write(handle_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail(errno);
#endif
        done += static_cast<std::size_t>(put);
    }
    buffer_.clear();
}

void OutputFile::Close() {
    if (!IsOpen()) return;
    Flush();
#ifdef _WIN32
    const bool flushed = FlushFileBuffers(handle_) != 0;
    const int err = flushed ? 0 : LastError();
    CloseHandle(handle_);
    handle_ = kClosed;
    if (!flushed) ThrowFileError(err, path_);
#else
    int err = fsync(handle_) != 0 && errno != EINVAL ? errno : 0;
    if (close(handle_) != 0 && err == 0) err = errno;
    handle_ = kClosed;
    if (err != 0) ThrowFileError(err, path_);
#endif
}

void OutputFile::Fail(int osError) {
    buffer_.clear();
#ifdef _WIN32
    CloseHandle(handle_);
#else
    close(handle_);
#endif
    handle_ = kClosed;
    ThrowFileError(osError, path_);
}
