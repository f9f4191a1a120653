// Replays the fuzz corpus through the fuzz target's own body.
#include "fuzz/FuzzBody.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(FuzzCorpus, EveryInputLoadsAndGivesWellFormedRecords) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EXPORT_FUZZ_CORPUS_DIR)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = ReadBytes(entry.path());
        EXPECT_EQ(CheckExchangeInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path().filename();
        ++inputs;
    }
    EXPECT_GE(inputs, 10);
}

}  // namespace
