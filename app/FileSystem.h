#pragma once
// The file operations the program needs, on 1251 path names. Each call that
// differs between platforms has its Windows branch here and nowhere else.
#include <cstdint>
#include <string>
#include <string_view>

// The separator of path components on this platform.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The directory part of a path, without its trailing separator ("" for a bare name).
std::string ParentDirectory(const std::string& path);

// The directory part of a path with its trailing separator.
std::string DirectoryWithSeparator(const std::string& path);

// Reads a whole file; failure raises "Cannot open file %s".
std::string ReadWholeFile(const std::string& path);

// Size in bytes; failure raises the file error.
std::uint64_t FileSizeOf(const std::string& path);

// Whether the file may be written by this process (it exists and is not read-only).
bool IsWritableFile(const std::string& path);

// Copies src to dst; raises FileExistsError when dst already exists, and
// removes a partial copy when writing it fails.
void CopyFileNoOverwrite(const std::string& src, const std::string& dst);

// Deletes a file; failure raises the file error.
void RemoveFile(const std::string& path);

// Replaces the contents of an existing file in one step: a new copy is written
// beside it, flushed to disk and renamed over the old one, so a failure at any
// point leaves the old file as it was. Raises the file error on failure.
void ReplaceFileContents(const std::string& path, std::string_view contents);

// A file opened for writing, either created anew (or emptied) or appended to.
// Append never creates the file. Every failure raises the file error.
class OutputFile {
public:
    enum class Mode { CreateOrTruncate, AppendExisting };
    OutputFile(const std::string& path, Mode mode);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes);
    void Close();  // flushes; raises on failure; a second Close does nothing
    bool IsOpen() const { return handle_ != kClosed; }
    const std::string& Path() const { return path_; }

private:
    void Flush();
    [[noreturn]] void Fail(int osError);
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    static const Handle kClosed;
    std::string path_;
    Handle handle_;
    std::string buffer_;
};
