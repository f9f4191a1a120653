// The file operations on Linux and other POSIX systems. File names are UTF-8
// there; the program's are 1251.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/FileSystemPlatform.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Native(const std::string& path) { return Cp1251ToUtf8(path); }

bool Stat(const std::string& path, struct stat& st) { return stat(Native(path).c_str(), &st) == 0; }

}  // namespace

namespace filesystem_platform {

void ThrowFileError(int osError, const std::string& path) { throw FileError(FileErrorText(osError, path)); }

void ThrowNotWritable(const std::string& path) { ThrowFileError(FileExists(path) ? EACCES : ENOENT, path); }

void CopyPermissions(const std::string& from, const std::string& to) {
    struct stat st{};
    if (Stat(from, st)) chmod(Native(to).c_str(), st.st_mode & 07777);
}

void RenameOver(const std::string& from, const std::string& to) {
    if (std::rename(Native(from).c_str(), Native(to).c_str()) != 0) ThrowFileError(errno, to);
}

void RemoveQuietly(const std::string& path) { unlink(Native(path).c_str()); }

void SyncFolderOf(const std::string& path) {
    const int dirFd = open(Native(DirectoryWithSeparator(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

}  // namespace filesystem_platform

using filesystem_platform::ThrowFileError;

std::string FileErrorText(int osError, const std::string& path) {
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
        default: return "I/O error " + std::to_string(osError);
    }
}

bool FileExists(const std::string& path) {
    struct stat st{};
    return Stat(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st{};
    return Stat(path.empty() ? std::string(".") : path, st) && S_ISDIR(st.st_mode);
}

std::string ParentDirectory(const std::string& path) {
    const auto cut = path.rfind('/');
    if (cut == std::string::npos) return {};
    if (cut == 0) return path.substr(0, 1);
    return path.substr(0, cut);
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CannotOpenFile(path);
    struct stat st{};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        throw CannotOpenFile(path);
    }
    std::string contents;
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
    return contents;
}

namespace {

FileStamp StampFromStat(const struct stat& st) {
    FileStamp stamp;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

StampedContents ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // Non-blocking, so that opening a pipe nobody writes to returns at once.
    const int fd = open(Native(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw CannotOpenFile(path);
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        close(fd);
        throw CannotOpenFile(path);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        throw NotRegularFileError(path);
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        close(fd);
        throw FileTooLargeError(path, static_cast<std::uint64_t>(st.st_size));
    }
    StampedContents contents;
    contents.stamp = StampFromStat(st);
    contents.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // A file that grows while it is read is read up to one byte past the limit, never further.
    for (;;) {
        if (done == contents.bytes.size()) {
            if (done > maxBytes) break;
            const std::uint64_t grown = done + (done < 65536 ? 65536 : done / 2);
            contents.bytes.resize(static_cast<std::size_t>(grown < maxBytes + 1 ? grown : maxBytes + 1));
        }
        const ssize_t got = read(fd, contents.bytes.data() + done, contents.bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            close(fd);
            ThrowFileError(err, path);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    contents.bytes.resize(done);
    if (done > maxBytes) throw FileTooLargeError(path, done);
    return contents;
}

bool StampOf(const std::string& path, FileStamp& stamp) {
    struct stat st{};
    if (!Stat(path, st) || !S_ISREG(st.st_mode)) return false;
    stamp = StampFromStat(st);
    return true;
}

std::uint64_t FileSizeOf(const std::string& path) {
    struct stat st{};
    if (!Stat(path, st)) ThrowFileError(errno, path);
    return static_cast<std::uint64_t>(st.st_size);
}

bool IsWritableFile(const std::string& path) {
    // A file without any write permission counts as read-only even for root,
    // as the read-only attribute does on Windows.
    struct stat st{};
    if (!Stat(path, st) || S_ISDIR(st.st_mode)) return false;
    return (st.st_mode & 0222) != 0 && access(Native(path).c_str(), W_OK) == 0;
}

void CopyFileNoOverwrite(const std::string& src, const std::string& dst) {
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
        if (put < 0) {
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    if (err == 0 && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        // A partial archive is worse than none: the caller keeps the log it copied.
        unlink(Native(dst).c_str());
        ThrowFileError(err, dst);
    }
}

void RemoveFile(const std::string& path) {
    if (unlink(Native(path).c_str()) != 0) ThrowFileError(errno, path);
}

OutputFile::OutputFile(const std::string& path, Mode mode) : path_(path) {
    const int flags = mode == Mode::AppendExisting ? (O_WRONLY | O_APPEND) : (O_WRONLY | O_CREAT | O_TRUNC);
    const int fd = open(Native(path).c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) ThrowFileError(errno, path);
    handle_ = fd;
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) Fail(EISDIR);
}

void OutputFile::Flush() {
    const int fd = static_cast<int>(handle_);
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t put = write(fd, buffer_.data() + done, buffer_.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) Fail(errno);
        done += static_cast<std::size_t>(put);
    }
    buffer_.clear();
}

void OutputFile::Close() {
    if (!IsOpen()) return;
    Flush();
    const int fd = static_cast<int>(handle_);
    // A file that cannot be synced (a pipe, some devices) says EINVAL: nothing to flush there.
    int err = fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    if (close(fd) != 0 && err == 0) err = errno;
    handle_ = kClosed;
    if (err != 0) ThrowFileError(err, path_);
}

void OutputFile::Fail(int osError) {
    buffer_.clear();
    close(static_cast<int>(handle_));
    handle_ = kClosed;
    ThrowFileError(osError, path_);
}
