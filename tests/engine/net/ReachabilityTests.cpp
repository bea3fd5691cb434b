// Reachability: the setting's words, and the forced answers.

#include <gtest/gtest.h>

#include "engine/net/Reachability.h"

namespace eng {
namespace {

// Checks that the forced modes decide the answer and that mode words parse in any of the letter
// cases tried; the mode is static, so Auto is put back for later tests.
TEST(ReachabilityTest, ForcedModesOverrideTheInterfaces) {
    Reachability::SetMode(ReachabilityMode::Off);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::SetMode(ReachabilityMode::On);
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::SetMode(ReachabilityMode::Auto);
}

TEST(ReachabilityTest, ParsesTheSettingsWords) {
    EXPECT_EQ(Reachability::ParseMode("auto"), ReachabilityMode::Auto);
    EXPECT_EQ(Reachability::ParseMode("ON"), ReachabilityMode::On);
    EXPECT_EQ(Reachability::ParseMode("Off"), ReachabilityMode::Off);
    // The last word shows that spaces are not trimmed.
    for (const char* bad : {"", "yes", "true", " on"})
        EXPECT_EQ(Reachability::ParseMode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace eng
