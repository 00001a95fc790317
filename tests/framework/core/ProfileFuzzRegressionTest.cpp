// Replays every input kept from fuzzing (crashes found once, and seeds worth keeping) through the
// same checks as the fuzz target, so a fault that was fixed stays fixed in the ordinary tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "profile_fuzz_check.h"

namespace {

void ReplayFolder(const std::filesystem::path& folder, bool bMustHoldInputs) {
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == ".gitkeep") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(profile_fuzz::CheckProfileInput(
                      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  "")
            << entry.path();
        ++nFiles;
    }
    if (bMustHoldInputs) {
        EXPECT_GT(nFiles, 0) << "no inputs in " << folder;
    }
}

TEST(ProfileFuzzRegression, KeptInputsPassEveryCheck) {
    ReplayFolder(QUORVEX_FUZZ_REGRESSIONS, false);
}

TEST(ProfileFuzzRegression, SeedCorpusPassesEveryCheck) {
    ReplayFolder(QUORVEX_FUZZ_CORPUS, true);
}

}  // namespace
