// The balance report's table and chart: a row a drive with its verdict against the 15 % to
// 60 % margin, the count of fair ones, and a bar a drive.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/autopilot/BalanceReport.h"

namespace game::test {
namespace {

DriveResult Drive(const char* name, float limit, float taken, bool delivered = true) {
    DriveResult d;
    d.name = name;
    d.limit = limit;
    d.taken = taken;
    d.delivered = delivered;
    d.pay = delivered ? 1200 : 0;
    return d;
}

TEST(BalanceReport, TableHasARowADriveWithItsVerdict) {
    BalanceReport report;
    report.drives = {
        Drive("job 0 of city 0", 200, 150),   // 25 % left: fair
        Drive("job 1 of city 0", 200, 180),   // 10 %: too tight
        Drive("level 0", 60, 16),             // 73 %: too loose
        Drive("level 1", 60, 51),             // exactly 15 %: fair
        Drive("level 2", 60, 88, false),      // not delivered
    };
    std::istringstream table(report.Table());
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line.substr(0, 5), "drive");
    for (const char* column : {"limit s", "taken s", "margin %", "fines", "damage", "pay", "verdict"})
        EXPECT_NE(line.find(column), std::string::npos) << column;
    const char* verdicts[] = {"fair", "too tight", "too loose", "fair", "not delivered"};
    for (size_t i = 0; i < report.drives.size(); ++i) {
        ASSERT_TRUE(std::getline(table, line));
        EXPECT_EQ(line.rfind(report.drives[i].name, 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - std::string(verdicts[i]).size()), verdicts[i]) << line;
    }
    std::getline(table, line);
    EXPECT_EQ(line, "2 of 5 fair (margin 15 % to 60 %)");
    EXPECT_FALSE(std::getline(table, line)) << "nothing after the count";
}

TEST(BalanceReport, ChartHasABarADrive) {
    BalanceReport report;
    report.drives = {Drive("job 0 of city 0", 100, 70), Drive("job 1 of city 0", 100, 95),
                     Drive("level 0", 100, 50, false)};
    int width = 0, height = 0;
    const std::vector<uint8_t> rgba = report.Chart(width, height);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Along the rows just above and below the zero line, the bars' colours from left to right:
    // green for the fair job, red for the tight one above it; grey for the undelivered level
    // (after the gap between the groups) below it.
    const int zero = 20 + static_cast<int>((1.0f - 20.0f / 120.0f) * 300);
    auto colours = [&](int y) {
        std::vector<std::string> seen;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            const std::string c = p[1] > p[0] + 40 ? "green" : p[0] > p[1] + 40 ? "red" : p[0] < 200 ? "grey" : "";
            if (!c.empty() && (seen.empty() || seen.back() != c)) seen.push_back(c);
        }
        return seen;
    };
    EXPECT_EQ(colours(zero - 2), (std::vector<std::string>{"green", "red"}));
    EXPECT_EQ(colours(zero + 2), (std::vector<std::string>{"grey"}));
}

}  // namespace
}  // namespace game::test
