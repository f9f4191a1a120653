// Replays each fuzz target's corpus through the target's own body.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzBody.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Body = std::string (*)(const std::uint8_t*, std::size_t);

void ReplayCorpus(const char* folder, Body body) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(EXPORT_FUZZ_CORPORA_DIR) / folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = ReadBytes(entry.path());
        EXPECT_EQ(body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << folder << "/" << entry.path().filename();
        ++inputs;
    }
    EXPECT_GE(inputs, 4) << folder;
}

TEST(FuzzCorpus, EveryExchangeInputLoadsAndGivesWellFormedRecords) { ReplayCorpus("corpus", CheckExchangeInput); }
TEST(FuzzCorpus, EveryTextInputDecodesAndRoundTrips) { ReplayCorpus("corpus-text", CheckTextInput); }
TEST(FuzzCorpus, EveryIniInputReadsAndWritesOnlyItsKey) { ReplayCorpus("corpus-ini", CheckIniInput); }
TEST(FuzzCorpus, EveryFieldValueInputChecksAsItReadsBack) { ReplayCorpus("corpus-fields", CheckFieldValuesInput); }
TEST(FuzzCorpus, EveryJournalInputReadsAndIsWrittenAsInMemory) { ReplayCorpus("corpus-journal", CheckJournalInput); }

}  // namespace
