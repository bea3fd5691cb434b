// Replays the configuration answer's fuzz seeds (tests/fuzz/corpus/configuration_answer)
// through its libFuzzer entry point, so the entry builds and the seeds stay readable.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace game {
namespace {

TEST(ConfigurationAnswerReplay, EverySeedReadsWithoutAFault) {
    const std::filesystem::path corpus =
        std::filesystem::path(CARGOHAUL_FUZZ_DIR) / "corpus" / "configuration_answer";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(body.data()), body.size()), 0);
        ++seeds;
    }
    EXPECT_GE(seeds, 5);
}

}  // namespace
}  // namespace game
