#pragma once
// Every failure the user is shown is one of these; what() is 1251 text. File
// errors carry the short English texts of the run-time ("File not found",
// "Disk full", …), made in base/FileSystem, and what stopped the operation;
// the user reads them after a Russian sentence (base/FailureTexts.h).
#include <stdexcept>
#include <string>
#include <utility>

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What stopped a file operation, told apart so that the user can be told
// what to do about it.
enum class FileFault {
    Missing,         // the file is not there
    FolderMissing,   // nor is the folder it should be in
    BadName,         // the name cannot be a file's (too long, empty)
    AccessDenied,    // read-only, or no right to it
    InUse,           // another program holds it
    DiskFull,
    Exists,          // a new file's name is taken
    NotRegularFile,  // a folder, a device or a pipe
    TooLarge,
    Other,           // any other failure of the disk or the system
};

// Opening, reading, writing or closing a file failed.
class FileError : public ExportError {
public:
    explicit FileError(const std::string& message, std::string path = {}, FileFault fault = FileFault::Other)
        : ExportError(message), path_(std::move(path)), fault_(fault) {}
    // The file the failure concerns; empty when it is not known.
    const std::string& Path() const { return path_; }
    FileFault Fault() const { return fault_; }

private:
    std::string path_;
    FileFault fault_;
};

// A copy found its destination taken; nothing was written.
class FileExistsError : public FileError {
public:
    explicit FileExistsError(const std::string& path);
};

// A line index that the loaded exchange file does not have.
class IndexError : public ExportError {
public:
    explicit IndexError(long long index);
    long long Index() const { return index_; }

private:
    long long index_;
};

// A text that is not a whole number where one is needed.
class ConvertError : public ExportError {
public:
    explicit ConvertError(const std::string& text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A failure already put in the words the user reads: what happened, to which
// file, what to do (base/FailureTexts.h).
class UserFacingError : public ExportError {
public:
    using ExportError::ExportError;
};
