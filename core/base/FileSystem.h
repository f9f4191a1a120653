#pragma once
// The file operations the program needs, on 1251 path names. What differs
// between platforms is in FileSystem_posix.cpp and FileSystem_win.cpp, one of
// which the build picks; this header and FileSystem.cpp are the same for both.
#include "core/base/ByteBuffer.h"
#include "core/base/Errors.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The separator of path components on this platform, and every character
// that ends a folder's name in a path.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
constexpr const char* kFolderEnds = "\\/:";
#else
constexpr char kPathSeparator = '/';
constexpr const char* kFolderEnds = "/";
#endif

#ifdef _WIN32
// The path as the system's wide calls take it: a path that is, or that makes
// in full, 248 characters or more (the old limit of a folder's path; a file's
// is 260) in its long form, made whole and prefixed with "\\?\" (or
// "\\?\UNC\" for a network share); any other as it is, in UTF-16.
std::wstring SystemPathOf(const std::string& path);
#endif

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The directory part of a path, without its trailing separator ("" for a bare name).
std::string ParentDirectory(const std::string& path);

// The directory part of a path with its trailing separator.
std::string DirectoryWithSeparator(const std::string& path);

// The path of the running program's executable, or empty where the system
// does not tell it or a character of it is not in 1251.
std::string ExecutablePath();

// Reads a whole file; failure raises "Cannot open file %s".
std::string ReadWholeFile(const std::string& path);

// What tells one version of a file from another: its size and the time it
// was last written (in the platform's finest unit).
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// When the file of a stamp was last written, in whole seconds since 1970 (UTC).
std::time_t WrittenAt(const FileStamp& stamp);

// A file's contents with the stamp it had when it was read.
struct StampedContents {
    ByteBuffer bytes;
    FileStamp stamp;
};

// The path names something other than a regular file (a folder, a device, a pipe).
class NotRegularFileError : public FileError {
public:
    explicit NotRegularFileError(const std::string& path);
};

// The file is larger than the caller will read.
class FileTooLargeError : public FileError {
public:
    FileTooLargeError(const std::string& path, std::uint64_t size);
    std::uint64_t Size() const { return size_; }

private:
    std::uint64_t size_;
};

// Reads a regular file of at most maxBytes, opened for reading only, without
// ever waiting on it (a pipe or a device is refused before it is read) and
// without reading past maxBytes + 1. The bytes go straight into one buffer of
// the file's size (a copy is made only when the file grows while it is read).
// Raises "Cannot open file %s", NotRegularFileError or FileTooLargeError.
StampedContents ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

// The stamp of the file now; false when it cannot be read (the file is gone).
bool StampOf(const std::string& path, FileStamp& stamp);

// Size in bytes; failure raises the file error.
std::uint64_t FileSizeOf(const std::string& path);

// Whether the file can be given new contents by this process: it exists, is
// a plain file (not a folder or a device) and is not read-only.
bool IsReplaceableFile(const std::string& path);

// After writing, replacing or deleting the file at path was refused: whether
// another program holding it open is why (as the bank's client or a PDF
// viewer holds its file), rather than the file's read-only mark or the user's
// rights. Always false where the system lets open files be replaced (POSIX).
bool HeldOpenElsewhere(const std::string& path);

// Whether the two paths lead to one and the same file, however they are
// spelt: compared by the file's identity (device and inode, or volume and
// file index), so that hard links and symbolic links count as the same file.
// False when either file is missing.
bool SameFile(const std::string& a, const std::string& b);

// Whether new files can be made in folder (which must exist): a new, empty
// file of a name no file of the program has is made there and removed at
// once; where it cannot be, the file error of that is raised ("File access
// denied", "Disk full"). A POSIX folder without any write permission counts
// as one that cannot be written even for root, as a read-only file does
// (IsReplaceableFile).
void CheckFilesCanBeMadeIn(const std::string& folder);

// Copies src to dst; raises FileExistsError when dst already exists, and
// removes a partial copy when writing it fails.
void CopyFileNoOverwrite(const std::string& src, const std::string& dst);

// Deletes a file; failure raises the file error.
void RemoveFile(const std::string& path);

// The text of a failed file operation on path: "File not found" (the file is
// missing), "Invalid filename" (its folder is missing), "File access denied",
// "Disk full", or "I/O error %d" with the system's code. osError is errno on
// POSIX and GetLastError() on Windows.
std::string FileErrorText(int osError, const std::string& path);

// What stopped the operation on path, for the Russian sentence before that text.
FileFault FileFaultOf(int osError, const std::string& path);

// "Cannot open file %s", for files opened as a stream; osError tells why.
FileError CannotOpenFile(const std::string& path, int osError);

// A file opened for writing: created anew (or emptied), created only where no
// file of that name is (CreateNew raises FileExistsError otherwise), or
// appended to; append never creates the file. Every failure raises the file
// error, and the file is closed by then.
class OutputFile {
public:
    enum class Mode { CreateOrTruncate, CreateNew, AppendExisting };
    OutputFile(const std::string& path, Mode mode);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffers the bytes; the buffer goes to the file whole, in one write, so
    // the bytes of one Write are never split between two writes.
    void Write(std::string_view bytes);
    void Close();  // flushes to disk; raises on failure; a second Close does nothing
    // Closes the file without writing out what is still buffered, for a file
    // whose contents are given up; never raises.
    void Abandon();
    bool IsOpen() const { return handle_ != kClosed; }
    const std::string& Path() const { return path_; }

private:
    void Flush();
    [[noreturn]] void Fail(int osError);
    // A file descriptor on POSIX, a HANDLE on Windows; both are closed as -1.
    static constexpr std::intptr_t kClosed = -1;
    std::string path_;
    std::intptr_t handle_ = kClosed;
    std::string buffer_;
    std::size_t unsentBytes_ = 0;  // written since writing back to disk was last started
};
