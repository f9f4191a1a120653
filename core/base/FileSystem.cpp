#include "core/base/FileSystem.h"

#include "core/base/FileSystemPlatform.h"

using namespace filesystem_platform;

std::string DirectoryWithSeparator(const std::string& path) {
    std::string dir = ParentDirectory(path);
    if (dir.empty() || dir.back() != kPathSeparator) dir += kPathSeparator;
    return dir;
}

FileError CannotOpenFile(const std::string& path) { return FileError("Cannot open file " + path); }

void ReplaceFileContents(const std::string& path, std::string_view contents) {
    if (!IsWritableFile(path)) ThrowNotWritable(path);
    const std::string temporary = path + ".new";
    try {
        OutputFile out(temporary, OutputFile::Mode::CreateOrTruncate);
        out.Write(contents);
        out.Close();
        CopyPermissions(path, temporary);
    } catch (...) {
        RemoveQuietly(temporary);
        throw;
    }
    try {
        RenameOver(temporary, path);
    } catch (...) {
        RemoveQuietly(temporary);
        throw;
    }
    SyncFolderOf(path);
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
