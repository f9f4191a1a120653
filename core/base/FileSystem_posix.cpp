// The file operations on Linux and other POSIX systems. File names are UTF-8
// there; the program's are 1251.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/FileSystemPlatform.h"
#include "core/base/OnThreads.h"
#include "core/base/TextDecoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Native(const std::string& path) { return Cp1251ToUtf8(path); }

bool Stat(const std::string& path, struct stat& st) { return stat(Native(path).c_str(), &st) == 0; }

}  // namespace

namespace filesystem_platform {

void ThrowFileError(int osError, const std::string& path) {
    throw FileError(FileErrorText(osError, path), path, FileFaultOf(osError, path));
}

void ThrowAccessDenied(const std::string& path) { ThrowFileError(EACCES, path); }

void ThrowNotWritable(const std::string& path) { ThrowFileError(FileExists(path) ? EACCES : ENOENT, path); }

int DiskFullError() { return ENOSPC; }

int IoError() { return EIO; }

int InUseError() { return EBUSY; }

void CopyPermissions(const std::string& from, const std::string& to) {
    struct stat st{};
    if (Stat(from, st)) chmod(Native(to).c_str(), st.st_mode & 07777);
}

void RenameOver(const std::string& from, const std::string& to) {
    if (std::rename(Native(from).c_str(), Native(to).c_str()) != 0) ThrowFileError(errno, to);
}

bool FolderMarkedReadOnly(const std::string& folder) {
    struct stat st{};
    return Stat(folder, st) && S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0;
}

void RemoveQuietly(const std::string& path) { unlink(Native(path).c_str()); }

int SyncFolderOf(const std::string& path) {
    const std::string folder = ParentDirectory(path);
    const int dirFd = open(Native(folder.empty() ? std::string(".") : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;  // a folder that cannot be opened to read cannot be synced: nothing more to do
    // A folder that cannot be synced (some file systems) says EINVAL: its renames need nothing more.
    const int error = fsync(dirFd) != 0 && errno != EINVAL ? errno : 0;
    close(dirFd);
    return error;
}

std::string LinkTarget(const std::string& path) {
    struct stat st{};
    if (lstat(Native(path).c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = realpath(Native(path).c_str(), nullptr);
    if (!resolved) return path;  // a link to nothing: the link itself is replaced
    const std::string native = resolved;
    std::free(resolved);
    const std::string target = Win1251(native);
    // A target whose name 1251 cannot spell is left to the link.
    return Cp1251ToUtf8(target) == native ? target : path;
}

std::intptr_t OpenForWriting(const std::string& path, OutputFile::Mode mode) {
    int flags = O_WRONLY | O_CLOEXEC;
    switch (mode) {
        case OutputFile::Mode::CreateOrTruncate: flags |= O_CREAT | O_TRUNC; break;
        case OutputFile::Mode::CreateNew: flags |= O_CREAT | O_EXCL; break;
        case OutputFile::Mode::AppendExisting: flags |= O_APPEND; break;
    }
    const int fd = open(Native(path).c_str(), flags, 0644);
    if (fd < 0) {
        if (errno == EEXIST && mode == OutputFile::Mode::CreateNew) throw FileExistsError(path);
        ThrowFileError(errno, path);
    }
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        ThrowFileError(EISDIR, path);
    }
    return fd;
}

int WriteAll(std::intptr_t handle, const char* bytes, std::size_t size) {
    const int fd = static_cast<int>(handle);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

void StartWriteBack(std::intptr_t handle) {
#ifdef SYNC_FILE_RANGE_WRITE
    // The whole file: only its pages not yet on their way to disk are sent.
    sync_file_range(static_cast<int>(handle), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)handle;
#endif
}

int SyncAndClose(std::intptr_t handle) {
    const int fd = static_cast<int>(handle);
    // A file that cannot be synced (a pipe, some devices) says EINVAL: nothing to flush there.
    int error = fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

void CloseQuietly(std::intptr_t handle) { close(static_cast<int>(handle)); }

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

FileFault FileFaultOf(int osError, const std::string& path) {
    switch (osError) {
        case ENOENT: return DirectoryExists(ParentDirectory(path)) ? FileFault::Missing : FileFault::FolderMissing;
        case ENOTDIR: return FileFault::FolderMissing;
        case ENAMETOOLONG: return FileFault::BadName;
        case EACCES:
        case EPERM:
        case EROFS: return FileFault::AccessDenied;
        case EISDIR: return FileFault::NotRegularFile;
        case ETXTBSY:
        case EBUSY: return FileFault::InUse;
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return FileFault::DiskFull;
        default: return FileFault::Other;
    }
}

// A POSIX system keeps no file from being written because another program
// has it open.
bool HeldOpenElsewhere(const std::string&) { return false; }

bool FileExists(const std::string& path) {
    struct stat st{};
    return Stat(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st{};
    return Stat(path.empty() ? std::string(".") : path, st) && S_ISDIR(st.st_mode);
}

namespace {

// Reads up to size bytes of the open file, 0 at its end; a failure closes it
// and raises the file error.
std::size_t ReadSome(int fd, char* into, std::size_t size, const std::string& path) {
    for (;;) {
        const ssize_t got = read(fd, into, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        const int err = errno;
        close(fd);
        ThrowFileError(err, path);
    }
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    const int fd = open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CannotOpenFile(path, errno);
    struct stat st{};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(fd);
        throw CannotOpenFile(path, err);
    }
    std::string contents;
    if (st.st_size > 0) contents.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    while (const std::size_t got = ReadSome(fd, chunk, sizeof chunk, path)) contents.append(chunk, got);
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

std::time_t WrittenAt(const FileStamp& stamp) {
    // The stamp counts nanoseconds since 1970; floored, so that a moment before it stays before it.
    constexpr std::int64_t kPerSecond = 1000000000;
    const std::int64_t seconds = stamp.modified / kPerSecond - (stamp.modified % kPerSecond < 0 ? 1 : 0);
    return static_cast<std::time_t>(seconds);
}

namespace {

// A file this large is read in stretches at once, each by a thread of its own:
// the kernel then clears and fills the fresh memory on several processors.
constexpr std::size_t kReadInStretchesFrom = std::size_t(8) << 20;
constexpr int kReadStretches = 4;  // more made the kernel's page locks the bottleneck here

// Reads the first size bytes of the open file into into, in stretches at
// once; false when the file ends first (it has shrunk since its size was
// taken). A failure raises the file error and leaves the file open.
bool ReadInStretches(int fd, char* into, std::size_t size, const std::string& path) {
    std::vector<char> whole(kReadStretches, 0);
    RunEachOnThreads(kReadStretches, [&](int k) {
        const std::size_t stretch = size / kReadStretches;
        std::size_t at = stretch * static_cast<std::size_t>(k);
        const std::size_t end = k + 1 == kReadStretches ? size : at + stretch;
        while (at < end) {
            const ssize_t got = pread(fd, into + at, end - at, static_cast<off_t>(at));
            if (got > 0) {
                at += static_cast<std::size_t>(got);
            } else if (got == 0) {
                return;
            } else if (errno != EINTR) {
                ThrowFileError(errno, path);
            }
        }
        whole[static_cast<std::size_t>(k)] = 1;
    });
    return std::find(whole.begin(), whole.end(), 0) == whole.end();
}

}  // namespace

StampedContents ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // Non-blocking, so that opening a pipe nobody writes to returns at once.
    const int fd = open(Native(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw CannotOpenFile(path, errno);
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        const int err = errno;
        close(fd);
        throw CannotOpenFile(path, err);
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
    // One byte more than the file has, so that its end is seen without growing the buffer.
    contents.bytes = ByteBuffer::Uninitialized(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size >= kReadInStretchesFrom) {
        try {
            if (ReadInStretches(fd, contents.bytes.data(), size, path)) done = size;
        } catch (...) {
            close(fd);
            throw;
        }
        // What follows reads on from there; a file that has shrunk is read again from its start.
        if (lseek(fd, static_cast<off_t>(done), SEEK_SET) < 0) {
            const int err = errno;
            close(fd);
            ThrowFileError(err, path);
        }
    }
    // A file that grows while it is read is read up to one byte past the limit, never further.
    for (;;) {
        if (done == contents.bytes.size()) {
            if (done > maxBytes) break;
            const std::uint64_t grown = done + (done < 65536 ? 65536 : done / 2);
            contents.bytes.Grow(static_cast<std::size_t>(grown < maxBytes + 1 ? grown : maxBytes + 1));
        }
        const std::size_t got = ReadSome(fd, contents.bytes.data() + done, contents.bytes.size() - done, path);
        if (got == 0) break;
        done += got;
    }
    close(fd);
    contents.bytes.Shorten(done);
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

bool IsReplaceableFile(const std::string& path) {
    // A file without any write permission counts as read-only even for root,
    // as the read-only attribute does on Windows.
    struct stat st{};
    if (!Stat(path, st) || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & 0222) != 0 && access(Native(path).c_str(), W_OK) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first{}, second{};
    if (!Stat(a, first) || !Stat(b, second)) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void CopyFileNoOverwrite(const std::string& src, const std::string& dst) {
    const std::string contents = ReadWholeFile(src);
    const int fd = open(Native(dst).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) throw FileExistsError(dst);
        ThrowFileError(errno, dst);
    }
    int err = filesystem_platform::WriteAll(fd, contents.data(), contents.size());
    const int closeError = filesystem_platform::SyncAndClose(fd);
    if (err == 0) err = closeError;
    if (err != 0) {
        // A partial archive is worse than none: the caller keeps the log it copied.
        unlink(Native(dst).c_str());
        ThrowFileError(err, dst);
    }
}

void RemoveFile(const std::string& path) {
    if (unlink(Native(path).c_str()) != 0) ThrowFileError(errno, path);
}

std::string ExecutablePath() {
    // Linux names it in /proc; elsewhere nothing is told.
    char link[4096];
    const ssize_t length = readlink("/proc/self/exe", link, sizeof link);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link) return {};
    DecodedText path = DecodeUtf8(std::string_view(link, static_cast<std::size_t>(length)));
    return path.replaced.empty() ? path.cp1251 : std::string();
}
