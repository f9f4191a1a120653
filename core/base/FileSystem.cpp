#include "core/base/FileSystem.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystemPlatform.h"
#include "core/base/WriteFaults.h"

using namespace filesystem_platform;

namespace {
constexpr std::size_t kOutputBufferSize = 1u << 16;
// A file of many megabytes goes to disk while it is still being written,
// in steps of this size, rather than all of it at the close.
constexpr std::size_t kWriteBackStep = 4u << 20;
}

std::string ParentDirectory(const std::string& path) {
    const auto cut = path.find_last_of(kFolderEnds);
    if (cut == std::string::npos) return {};
    if (cut == 0) return path.substr(0, 1);
    return path.substr(0, cut);
}

std::string DirectoryWithSeparator(const std::string& path) {
    std::string dir = ParentDirectory(path);
    if (dir.empty() || dir.back() != kPathSeparator) dir += kPathSeparator;
    return dir;
}

FileError CannotOpenFile(const std::string& path, int osError) {
    return FileError("Cannot open file " + path, path, FileFaultOf(osError, path));
}

NotRegularFileError::NotRegularFileError(const std::string& path)
    : FileError(Win1251("Это не обычный файл: «") + path + Win1251("»"), path, FileFault::NotRegularFile) {}

FileTooLargeError::FileTooLargeError(const std::string& path, std::uint64_t size)
    : FileError(Win1251("Файл слишком велик: «") + path + Win1251("»"), path, FileFault::TooLarge), size_(size) {}

int filesystem_platform::ErrorOfFault(const WriteFault& fault) {
    return fault.heldOpen ? InUseError() : DiskFullError();
}

OutputFile::OutputFile(const std::string& path, Mode mode) : path_(path) {
    if (const WriteFault* fault = write_faults::FaultAt(WriteStep::Open, path)) ThrowFileError(ErrorOfFault(*fault), path);
    handle_ = OpenForWriting(path, mode);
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
    if (buffer_.size() >= kOutputBufferSize) Flush();
}

void OutputFile::Flush() {
    const std::size_t fit = write_faults::BytesThatFit(path_, buffer_.size());
    if (const int error = WriteAll(handle_, buffer_.data(), fit)) Fail(error);
    if (fit < buffer_.size()) Fail(DiskFullError());
    unsentBytes_ += buffer_.size();
    buffer_.clear();
    if (unsentBytes_ >= kWriteBackStep) {
        StartWriteBack(handle_);
        unsentBytes_ = 0;
    }
}

void OutputFile::Close() {
    if (!IsOpen()) return;
    Flush();
    const bool syncFails = write_faults::Fails(WriteStep::Sync, path_);
    int error = SyncAndClose(handle_);
    handle_ = kClosed;
    if (syncFails && error == 0) error = DiskFullError();
    if (error != 0) ThrowFileError(error, path_);
}

void OutputFile::Abandon() {
    buffer_.clear();
    if (!IsOpen()) return;
    CloseQuietly(handle_);
    handle_ = kClosed;
}

void CheckFilesCanBeMadeIn(const std::string& folder) {
    const std::string inFolder = folder.empty() || folder.back() == kPathSeparator ? folder : folder + kPathSeparator;
    const auto probe = [&](int n) { return inFolder + "~write-test-" + std::to_string(n) + ".tmp"; };
    if (FolderMarkedReadOnly(folder)) ThrowAccessDenied(probe(1));
    // A name another copy of the program is trying at the same moment is passed over.
    for (int n = 1;; ++n) {
        try {
            OutputFile(probe(n), OutputFile::Mode::CreateNew).Abandon();
        } catch (const FileExistsError&) {
            if (n < 100) continue;
            throw;
        }
        RemoveFile(probe(n));
        return;
    }
}

void OutputFile::Fail(int osError) {
    Abandon();
    ThrowFileError(osError, path_);
}
