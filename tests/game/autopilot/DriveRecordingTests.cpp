// A recorded drive as its file: what is written reads back the same, a damaged or foreign file
// is refused with a message saying so, and the save folder keeps only the last drives.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/autopilot/DriveRecording.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

DriveRecording Sample() {
    DriveRecording r;
    r.run = {"job", "0", "0", "no-traffic"};
    r.seed = 1234567890123ull;
    r.frameStep = 1.0f / 60.0f;
    // Keys and texts with spaces, '%' and an empty text; a float that only reads back exactly
    // in its shortest round-trip form.
    r.store = {{"MyMoney", 1489}, {"PlayerName", std::string("Ana 100% ok")}, {"empty", std::string()},
               {"speed x", 0.1f + 0.2f}};
    eng::InputFrame still, driving;
    driving.padAxes[static_cast<size_t>(eng::PadAxis::RightTrigger)] = 0.41796875f;
    driving.padAxes[static_cast<size_t>(eng::PadAxis::LeftX)] = -1.0f;
    driving.keys[static_cast<size_t>(eng::Key::Return)] = true;
    driving.padButtons[static_cast<size_t>(eng::PadButton::South)] = true;
    r.frames = {still, still, driving, driving, still};
    r.endHash = 0x2990ec6a674f8f87ull;
    return r;
}

TEST(DriveRecording, ReadsBackWhatItWrote) {
    const DriveRecording written = Sample();
    DriveRecording read;
    std::string error;
    ASSERT_TRUE(DriveRecording::FromText(written.ToText(), read, error)) << error;
    EXPECT_EQ(read.run, written.run);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.frameStep, written.frameStep);
    EXPECT_EQ(read.store, written.store);
    EXPECT_EQ(read.frames, written.frames);
    EXPECT_EQ(read.endHash, written.endHash);
}

TEST(DriveRecording, RefusesDamagedAndForeignFiles) {
    const std::string good = Sample().ToText();
    std::string damaged = good;
    damaged[damaged.find("MyMoney 1489") + 8] = '2';  // the money changed: the checksum tells
    std::string cut = good.substr(0, good.size() / 2);
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"a value changed", damaged, "the replay is damaged"},
        {"cut short", cut, "the replay is damaged"},
        {"another file", "{\"scene\": \"PlayOne\"}\n", "not a replay of this game"},
        {"empty", "", "not a replay of this game"},
    };
    for (const auto& c : cases) {
        DriveRecording read;
        std::string error;
        EXPECT_FALSE(DriveRecording::FromText(c.text, read, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DriveRecording, TheSaveFolderKeepsTheLastDrives) {
    eng::test::TempFolder folder("replays");
    const DriveRecording r = Sample();
    std::filesystem::path saved;
    std::string error;
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(r.SaveKeepingLast(folder.path, 5, saved, error)) << error;
    EXPECT_EQ(saved.filename(), "drive-7.replay");
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(std::filesystem::exists(folder.path / ("drive-" + std::to_string(n) + ".replay")), n >= 3) << n;
    DriveRecording read;
    EXPECT_TRUE(DriveRecording::Load(saved, read, error)) << error;
    EXPECT_FALSE(DriveRecording::Load(folder.path, read, error)) << "a folder is no replay";
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace game::test
