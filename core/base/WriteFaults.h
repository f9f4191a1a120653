#pragma once
// Failures that tests put on the program's own file writes, to see how it
// meets a full disk at a chosen byte or step: the program itself never sets
// one. While a fault is in place, every file whose name contains the fault's
// name meets it at its step with the system's "disk full" error, or with its
// error of a file another program holds open.
#include <cstdint>
#include <string>

enum class WriteStep {
    Open,    // the file cannot be opened (or created) for writing
    Write,   // the disk fills up once bytesLeft more bytes are written
    Sync,    // the flush to disk when the file is closed fails
    Rename,  // a new copy cannot be put in the place of the file it replaces
    FolderSync,  // the rename is done, but its folder cannot be made to keep it (a failing disk)
};

struct WriteFault {
    std::string fileName;        // a part of the name of the files it hits ("bank.txt")
    WriteStep step = WriteStep::Write;
    std::uint64_t bytesLeft = 0;  // Write: the bytes, over all such files, that still fit
    // Open, Rename: the file is held open by another program, not the disk full.
    bool heldOpen = false;
};

// Puts a fault in place for the life of the object.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteFault fault);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    WriteFault fault_;
};

namespace write_faults {

// The fault in place that makes this step on path fail, or none.
const WriteFault* FaultAt(WriteStep step, const std::string& path);

// Whether a fault in place makes this step on path fail.
bool Fails(WriteStep step, const std::string& path);

// How many of size bytes fit before a fault's disk is full; the bytes that
// fit are taken from its room.
std::size_t BytesThatFit(const std::string& path, std::size_t size);

}  // namespace write_faults
