// What the configuration answer's reader hands the log: the server's text cannot break a
// log line or drive a terminal.

#include <gtest/gtest.h>

#include "game/ads/ConfigurationAnswer.h"

namespace game {
namespace {

TEST(ConfigurationAnswerTest, ServerTextInTheLogIsOneShortPrintableLine) {
    const std::string longName(500, 'n');
    const std::string body = R"({"status": 200, "data": [{"token_no": "t", "name": "a\nb\u001b[2Jc)" +
                             longName + R"("}]})";
    const ConfigurationAnswer answer = ReadConfigurationAnswer(body, "t");
    ASSERT_EQ(answer.log.size(), 2u);
    EXPECT_EQ(answer.log[1].substr(0, 14), "name==>a?b?[2J");
    EXPECT_EQ(answer.log[1].size(), 7u + 200u);
    ASSERT_FALSE(answer.values.empty());
    EXPECT_EQ(answer.values[0].second.substr(0, 5), "a\nb\x1b[") << "the value itself is kept";
}

}  // namespace
}  // namespace game
