#pragma once
// DriveRecording: a drive kept to be played again exactly: what was played (the --autoplay
// words), the random seed, the frame step, the saved progress at the start, and every frame's
// keys and pad. Played back through the same run, with the recorded input standing in for the
// devices, the drive ends in the same state; StateHash says which state that is.
//
// The file is text: a header line "cargohaul-replay 1", the fields, "frames N" and one line a
// frame ("=" for a frame held as the one before), then "hash" of the state the drive ended in
// and "check", a checksum of every line before it, so that a damaged file is told from a good one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/store/PrefsStore.h"

namespace game {

struct DriveRecording {
    std::vector<std::string> run;  // the --autoplay words: "job 0 0", "level 3"
    uint64_t seed = 0;
    float frameStep = 1.0f / 60.0f;  // s
    std::vector<std::pair<std::string, eng::PrefValue>> store;  // the saved progress at the start
    std::vector<eng::InputFrame> frames;
    uint64_t endHash = 0;  // StateHash when the drive ended

    std::string ToText() const;
    // False with a message saying what is wrong (not a replay, damaged, unreadable).
    static bool FromText(const std::string& text, DriveRecording& out, std::string& error);

    bool Save(const std::filesystem::path& file, std::string& error) const;
    static bool Load(const std::filesystem::path& file, DriveRecording& out, std::string& error);
    // Saves into `folder` as the next drive-N.replay and removes all but the newest `keep`.
    bool SaveKeepingLast(const std::filesystem::path& folder, size_t keep, std::filesystem::path& saved,
                         std::string& error) const;
};

// A hash of every saved key and value and of the player truck's pose (position and rotation,
// bit for bit): equal only for the same end of a drive.
uint64_t StateHash();
std::string HashText(uint64_t hash);  // 16 hexadecimal digits

}  // namespace game
