#pragma once
// The balance report: how the autopilot did on every job and level against its time limit.
// A limit is fair when the autopilot, driving carefully with traffic, finishes with 15 % to
// 60 % of it left over: tight enough to ask something of a player, loose enough to be met.

#include <filesystem>
#include <string>
#include <vector>

#include "game/autopilot/Autoplay.h"

namespace game {

struct BalanceReport {
    static constexpr float kLeastMargin = 15.0f;  // % of the limit
    static constexpr float kMostMargin = 60.0f;

    std::vector<DriveResult> drives;

    static bool Fair(const DriveResult& drive);
    // One row a drive (drive, limit, taken, margin, fines, damage, pay, verdict) under a header,
    // then a count of the fair ones.
    std::string Table() const;
    // A bar a drive, its height the margin (-20 % to 100 %), green when fair, red when not, grey
    // when not delivered, with lines at 0, 15 and 60 %, the jobs apart from the levels and each
    // bar's number under it. width x height RGBA, top row first.
    std::vector<uint8_t> Chart(int& width, int& height) const;
    // balance.txt and balance.png in `folder` (made when missing); false with a message.
    bool Write(const std::filesystem::path& folder, std::string& error) const;
};

}  // namespace game
