#pragma once
// Every failure the user is shown is one of these; what() is 1251 text. File
// errors carry the short English texts of the run-time ("File not found",
// "Disk full", …) that the error box shows, made in base/FileSystem.
#include <stdexcept>
#include <string>
#include <utility>

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opening, reading, writing or closing a file failed.
class FileError : public ExportError {
public:
    explicit FileError(const std::string& message, std::string path = {})
        : ExportError(message), path_(std::move(path)) {}
    // The file the failure concerns; empty when it is not known.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A copy found its destination taken; nothing was written.
class FileExistsError : public FileError {
public:
    explicit FileExistsError(const std::string& path) : FileError("File already exists: " + path, path) {}
};

// A line index that the loaded exchange file does not have.
class IndexError : public ExportError {
public:
    explicit IndexError(long long index);
};

// A text that is not a whole number where one is needed.
class ConvertError : public ExportError {
public:
    explicit ConvertError(const std::string& text);
};

// The text of a failure with the file it concerns, for a message that has to
// say both: "Disk full: /home/user/export/bank.txt". A text that names its
// file already ("Cannot open file …") is kept as it is.
std::string CauseWithFile(const std::exception& error);
