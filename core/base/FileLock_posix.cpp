// Locks on POSIX systems: a write lock of fcntl, taken by the open file
// (F_OFD_SETLK where the system has it, so that two holders in one process
// are told apart as two in two processes are), which NFS and SMB mounts with
// locking pass on to the server.
#include "core/base/Cp1251.h"
#include "core/base/FileLockPlatform.h"
#include "core/base/FileSystemPlatform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stretch that is locked: one byte a gigabyte in, where no note reaches.
constexpr off_t kLockedByte = off_t(1) << 30;

}  // namespace

namespace filelock_platform {

std::intptr_t OpenLockFile(const std::string& path) {
    const int fd = open(Cp1251ToUtf8(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) filesystem_platform::ThrowFileError(errno, path);
    return fd;
}

LockResult TryLockFile(std::intptr_t handle, int& osError) {
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockedByte;
    lock.l_len = 1;
#ifdef F_OFD_SETLK
    const int command = F_OFD_SETLK;
#else
    const int command = F_SETLK;
#endif
    for (;;) {
        if (fcntl(static_cast<int>(handle), command, &lock) == 0) return LockResult::Taken;
        if (errno != EINTR) break;
    }
    osError = errno;
    if (osError == EAGAIN || osError == EACCES) return LockResult::HeldByOther;
    if (osError == ENOLCK || osError == EOPNOTSUPP || osError == ENOSYS) return LockResult::Unsupported;
    return LockResult::Failed;
}

void WriteLockNote(std::intptr_t handle, std::string_view note) {
    const int fd = static_cast<int>(handle);
    if (ftruncate(fd, 0) != 0) return;
    (void)!pwrite(fd, note.data(), note.size(), 0);
}

std::string ReadLockNote(const std::string& path) {
    const int fd = open(Cp1251ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string note;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0 && note.size() < 65536;)
        note.append(chunk, static_cast<std::size_t>(got));
    close(fd);
    return note;
}

void CloseLockFile(std::intptr_t handle) { close(static_cast<int>(handle)); }

}  // namespace filelock_platform
