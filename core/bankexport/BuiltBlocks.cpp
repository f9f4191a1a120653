#include "core/bankexport/BuiltBlocks.h"

#include "core/bankexport/BankRecord.h"
#include "core/base/OnThreads.h"

#include <algorithm>
#include <system_error>

namespace {
constexpr char kRecordEnd[] = "\r\n";
// Past three, the run's own thread, which writes every byte, is what the others wait for.
constexpr int kMostHelpers = 3;

int BlocksOf(int docCount) { return (std::max(docCount, 0) + kDocumentsPerBlock - 1) / kDocumentsPerBlock; }
}  // namespace

void BuiltBlock::Build(const ExportRunSetup& setup, int firstDocument, int endDocument, TPaymentOrder& order) {
    first = end = firstDocument;
    failedAt = -1;
    failure = nullptr;
    records_.clear();
    logTails_.clear();
    recordEnds_.clear();
    logTailEnds_.clear();
    for (int k = firstDocument; k < endDocument; ++k) {
        try {
            // Every document is read, so that one that cannot be read fails the
            // run whether or not it is selected; only a selected one is built.
            setup.readDocument(k, order);
            if (!setup.isSelected || setup.isSelected(k)) {
                AppendExportedDocumentLogLine(logTails_, order);
                AppendBankRecord(records_, order);
                records_ += kRecordEnd;
            }
            recordEnds_.push_back(records_.size());
            logTailEnds_.push_back(logTails_.size());
        } catch (...) {
            failedAt = k;
            failure = std::current_exception();
            return;
        }
        end = k + 1;
    }
}

void BuiltBlock::Reserve() {
    constexpr std::size_t kTypicalRecord = 512, kTypicalLogTail = 96;
    records_.reserve(kDocumentsPerBlock * kTypicalRecord);
    logTails_.reserve(kDocumentsPerBlock * kTypicalLogTail);
    recordEnds_.reserve(kDocumentsPerBlock);
    logTailEnds_.reserve(kDocumentsPerBlock);
}

std::string_view BuiltBlock::Part(const std::string& text, const std::vector<std::size_t>& ends, int k) const {
    const auto i = static_cast<std::size_t>(k - first);
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text.data() + begin, ends[i] - begin);
}

int BuiltBlocks::HelpersFor(int docCount) {
    // A block for each thread, the run's own among them.
    return ThreadsWorthFor(static_cast<std::size_t>(BlocksOf(docCount)), 1, kMostHelpers + 1) - 1;
}

BuiltBlocks::BuiltBlocks(const ExportRunSetup& setup, int helpers) : setup_(setup) {
    blockCount_ = BlocksOf(setup.docCount);
    helpers = std::clamp(helpers, 0, std::max(blockCount_ - 1, 0));
    // A block for the writer and one for each helper.
    slots_.resize(static_cast<std::size_t>(helpers == 0 ? 1 : helpers + 1));
    builtInSlot_.assign(slots_.size(), -1);
    // Made here rather than by the helpers, the blocks' memory comes from
    // what the program already holds, freed by the load, where it can.
    for (BuiltBlock& slot : slots_) slot.Reserve();
    helpers_.reserve(static_cast<std::size_t>(helpers));
    for (int i = 0; i < helpers; ++i) {
        try {
            helpers_.emplace_back([this] { Help(); });
        } catch (const std::system_error&) {
            break;  // the system has no thread to spare: those started do the work
        }
    }
}

BuiltBlocks::~BuiltBlocks() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    roomMade_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

int BuiltBlocks::BlockStart(int block) const { return std::min(block * kDocumentsPerBlock, setup_.docCount); }

const BuiltBlock* BuiltBlocks::Next() {
    const int block = nextToGive_;
    if (block >= blockCount_) return nullptr;
    if (helpers_.empty()) {
        slots_[0].Build(setup_, BlockStart(block), BlockStart(block + 1), ownOrder_);
        nextToGive_ = block + 1;
        return &slots_[0];
    }
    const std::size_t slot = static_cast<std::size_t>(block) % slots_.size();
    std::unique_lock<std::mutex> lock(mutex_);
    if (builtInSlot_[slot] != block) {
        writerWaits_ = true;
        built_.wait(lock, [&] { return builtInSlot_[slot] == block; });
        writerWaits_ = false;
    }
    // The block given before is done with: its slot may be built again.
    nextToGive_ = block + 1;
    const bool helperWaits = waitingHelpers_ > 0;
    lock.unlock();
    if (helperWaits) roomMade_.notify_one();
    return &slots_[slot];
}

void BuiltBlocks::Help() {
    TPaymentOrder order;  // this helper's own, reused from document to document
    const int slotCount = static_cast<int>(slots_.size());
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A helper never builds into the slot of the block being written:
        // block b waits until the writing has reached block b - slotCount + 1.
        while (!stopping_ && nextToBuild_ < blockCount_ && nextToBuild_ >= nextToGive_ + slotCount - 1) {
            ++waitingHelpers_;
            roomMade_.wait(lock);
            --waitingHelpers_;
        }
        if (stopping_ || nextToBuild_ >= blockCount_) return;
        const int block = nextToBuild_++;
        const std::size_t slot = static_cast<std::size_t>(block) % slots_.size();
        lock.unlock();
        slots_[slot].Build(setup_, BlockStart(block), BlockStart(block + 1), order);
        lock.lock();
        builtInSlot_[slot] = block;
        // Waking costs a system call: only the writer waiting for this very block is woken.
        if (writerWaits_ && block == nextToGive_) built_.notify_one();
    }
}
