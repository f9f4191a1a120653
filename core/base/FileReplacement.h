#pragma once
// New contents for a file, written beside it under a name of its own and put
// in its place in one step once they are complete. Until then, and whenever
// anything fails, the file stays exactly as it was and the new copy is
// removed; a reader never finds a half-written file under the file's name.
#include "core/base/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>

// Removes the new copies of path that runs killed while writing them left
// beside it (its name, "~", eight hex digits and ".tmp"); for when no other
// program can be writing one. Returns how many; a copy that cannot be removed
// is left, without a word.
int RemoveLeftCopies(const std::string& path);

class FileReplacement {
public:
    // Starts the new copy of path. A file already there must be a plain,
    // writable file; a symbolic link leads to the file that gets replaced.
    // Raises the file error of path: "Invalid filename" (no name, or its
    // folder is missing), "File access denied" (a folder, a device or a
    // read-only file), "Disk full", …
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();  // a copy not put in place is removed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(std::string_view bytes);
    // Writes out the copy, flushes it to disk and closes it.
    void Complete();
    bool IsComplete() const { return complete_; }
    // The new copy while it is written: what it will put in the file's place.
    const std::string& CopyPath() const { return copyPath_; }
    // Puts the complete copy in the place of the file (completing it first),
    // and makes that lasting. Raises the file error when the folder cannot be
    // made to keep the rename: the copy is in the file's place then
    // (IsCommitted), but a loss of power could still undo it.
    void Commit();
    bool IsCommitted() const { return committed_; }

    // The file being replaced; every error names it, never the new copy.
    const std::string& Path() const { return path_; }

private:
    void OpenNewCopy();
    template <class Step>
    void Run(Step&& step);
    void RequireCopy() const;
    void Discard();

    std::string path_;
    std::string copyPath_;
    std::optional<OutputFile> copy_;
    bool complete_ = false;
    bool committed_ = false;
};

// Replaces the contents of an existing file in one step, so a failure at any
// point leaves the old file as it was. Raises the file error on failure.
void ReplaceFileContents(const std::string& path, std::string_view contents);
