#pragma once
// The documents of an export run read and built ahead of the writing, in
// blocks: each block holds, for its documents in file order, the record of
// each selected one and the tail of its log line (everything but the time
// stamp). Blocks are built by helper threads while the run writes the ones
// before them, and are handed to the run strictly in file order; a run with
// no helpers builds each block itself when it asks for it. The writing, the
// time stamps and the progress stay with the run's own thread.
#include "core/bankexport/ExportRun.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Documents of one block: enough that handing a block over costs little
// against building it, few enough that the first is written at once.
inline constexpr int kDocumentsPerBlock = 512;

struct BuiltBlock {
    int first = 0;  // the block's documents are first to end - 1
    int end = 0;
    // The document that could not be read, or whose selection could not be
    // told, and why; the block ends before it (end == failedAt). -1: none.
    int failedAt = -1;
    std::exception_ptr failure;

    // Document k's record with its line end; empty when it is not selected.
    std::string_view Record(int k) const { return Part(records_, recordEnds_, k); }
    // What follows the time stamp in document k's log line; empty when it is not selected.
    std::string_view LogTail(int k) const { return Part(logTails_, logTailEnds_, k); }

    // Reads and builds documents first to end - 1 with order as the reused
    // order; stops at the first that fails. Never throws.
    void Build(const ExportRunSetup& setup, int first, int end, TPaymentOrder& order);
    // Makes room for a block of typical documents, so that building one seldom grows it.
    void Reserve();

private:
    std::string_view Part(const std::string& text, const std::vector<std::size_t>& ends, int k) const;
    std::string records_, logTails_;
    std::vector<std::size_t> recordEnds_, logTailEnds_;  // where each document's part ends
};

class BuiltBlocks {
public:
    // Helpers: how many threads build ahead; 0 builds each block on the
    // caller's thread. A helper that cannot be started is done without.
    BuiltBlocks(const ExportRunSetup& setup, int helpers);
    // Stops the helpers and waits for them, also when the run stops early.
    ~BuiltBlocks();
    BuiltBlocks(const BuiltBlocks&) = delete;
    BuiltBlocks& operator=(const BuiltBlocks&) = delete;

    // The next block in file order, once it is built; null after the last.
    // The block given before is handed back to be reused.
    const BuiltBlock* Next();

    // The helpers worth starting for a run of docCount documents on this machine.
    static int HelpersFor(int docCount);

private:
    void Help();
    int BlockStart(int block) const;

    const ExportRunSetup& setup_;
    int blockCount_ = 0;
    std::vector<BuiltBlock> slots_;  // block b is built in slot b % slots_.size()
    std::vector<int> builtInSlot_;   // the block each slot holds, once it is built; -1 for none
    TPaymentOrder ownOrder_;         // the order of a run without helpers

    std::mutex mutex_;
    std::condition_variable built_;     // the block the writer waits for is built
    std::condition_variable roomMade_;  // a slot is free again, or the helpers are to stop
    bool writerWaits_ = false;
    int waitingHelpers_ = 0;
    int nextToBuild_ = 0;  // the next block a helper takes up
    int nextToGive_ = 0;   // the next block Next hands over
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};
