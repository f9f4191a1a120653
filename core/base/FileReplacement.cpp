#include "core/base/FileReplacement.h"

#include "core/base/FileSystemPlatform.h"
#include "core/base/FolderFiles.h"
#include "core/base/WriteFaults.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

using namespace filesystem_platform;

namespace {

// A name for the new copy that no file of the user's is likely to have: the
// file's own name, "~", eight hex digits and ".tmp". The digits differ from
// call to call and from process to process; a name that is taken all the same
// (a copy left by a program that was killed) is passed over, never reused.
std::string NewCopyName(const std::string& path) {
    static std::atomic<std::uint64_t> calls{0};
    std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    mix ^= (++calls) * 0x9E3779B97F4A7C15ull;
    mix ^= reinterpret_cast<std::uintptr_t>(&calls);  // placed apart in each process
    mix = (mix ^ (mix >> 30)) * 0xBF58476D1CE4E5B9ull;
    mix = (mix ^ (mix >> 27)) * 0x94D049BB133111EBull;
    mix ^= mix >> 31;
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(mix & 0xFFFFFFFFu));
    return path + ".~" + digits + ".tmp";
}

constexpr int kNameAttempts = 100;

// Whether name is one NewCopyName gives for a file of fileName.
bool IsCopyName(const std::string& name, const std::string& fileName) {
    const std::string lead = fileName + ".~";
    constexpr std::size_t kDigits = 8;
    if (name.size() != lead.size() + kDigits + 4 || name.compare(0, lead.size(), lead) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = lead.size(); i < lead.size() + kDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

int RemoveLeftCopies(const std::string& path) {
    const std::string file = LinkTarget(path);
    const std::string folder = ParentDirectory(file);
    const std::string fileName = file.substr(folder.empty() ? 0 : file.find_last_of(kFolderEnds) + 1);
    int removed = 0;
    for (const std::string& name : FileNamesIn(folder)) {
        if (!IsCopyName(name, fileName)) continue;
        const std::string copy = folder.empty() ? name : DirectoryWithSeparator(file) + name;
        RemoveQuietly(copy);
        if (!FileExists(copy)) ++removed;
    }
    return removed;
}

FileReplacement::FileReplacement(const std::string& path) : path_(LinkTarget(path)) {
    if (path_.empty()) throw FileError("Invalid filename", path_, FileFault::BadName);
    // A rename would put a plain file in place of a folder or a device, and
    // would replace a read-only file as readily as any other.
    FileStamp stamp;
    if (DirectoryExists(path_) || (FileExists(path_) && !StampOf(path_, stamp)))
        throw FileError("File access denied", path_, FileFault::NotRegularFile);
    if (FileExists(path_) && !IsReplaceableFile(path_)) ThrowAccessDenied(path_);
    OpenNewCopy();
}

FileReplacement::~FileReplacement() {
    if (!committed_) Discard();
}

void FileReplacement::OpenNewCopy() {
    for (int attempt = 1;; ++attempt) {
        copyPath_ = NewCopyName(path_);
        try {
            copy_.emplace(copyPath_, OutputFile::Mode::CreateNew);
            return;
        } catch (const FileExistsError&) {
            if (attempt == kNameAttempts) throw FileError("File access denied", path_, FileFault::AccessDenied);
        } catch (const FileError& error) {
            // The copy lies in the file's folder: what stops it stops the file.
            throw FileError(error.what(), path_, error.Fault());
        }
    }
}

template <class Step>
void FileReplacement::Run(Step&& step) {
    try {
        step();
    } catch (const FileError& error) {
        Discard();
        throw FileError(error.what(), path_, error.Fault());
    } catch (...) {
        Discard();
        throw;
    }
}

void FileReplacement::Write(std::string_view bytes) {
    Run([&] {
        RequireCopy();
        copy_->Write(bytes);
    });
}

void FileReplacement::Complete() {
    if (complete_) return;
    Run([&] {
        RequireCopy();
        copy_->Close();
        CopyPermissions(path_, copyPath_);
    });
    complete_ = true;
}

void FileReplacement::Commit() {
    if (committed_) return;
    Complete();
    Run([&] {
        if (const WriteFault* fault = write_faults::FaultAt(WriteStep::Rename, path_))
            ThrowFileError(ErrorOfFault(*fault), path_);
        RenameOver(copyPath_, path_);
    });
    committed_ = true;
    int error = SyncFolderOf(path_);
    if (error == 0 && write_faults::Fails(WriteStep::FolderSync, path_)) error = IoError();
    if (error != 0) ThrowFileError(error, path_);
}

void FileReplacement::RequireCopy() const {
    if (!copy_) throw std::logic_error("the new copy of " + path_ + " has already been given up");
}

void FileReplacement::Discard() {
    if (copy_) {
        copy_->Abandon();
        copy_.reset();
    }
    if (!copyPath_.empty()) RemoveQuietly(copyPath_);
    copyPath_.clear();
}

void ReplaceFileContents(const std::string& path, std::string_view contents) {
    if (!IsReplaceableFile(path)) ThrowNotWritable(path);
    FileReplacement replacement(path);
    replacement.Write(contents);
    replacement.Commit();
}
