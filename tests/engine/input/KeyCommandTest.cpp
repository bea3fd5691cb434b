// The console's `key` and `screenshot` commands, headless.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/Console.h"
#include "engine/app/DisplayCommands.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// Runs console lines against a real world and input system. The commands must be registered before
// the first RunLine, and the facade is pointed at this fixture's input for the length of one test.
class KeyCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddDisplayCommands();
        world.AddSystem(&input);
        Input::Use(&input);
    }
    void TearDown() override { Input::Use(nullptr); }

    World world;
    InputSystem input;
    std::ostringstream out;
    // Declared last because it is built from world and out, which must exist first.
    Console console{world, 0.1f, out};
};

TEST_F(KeyCommandTest, KeyLinesFeedTheNextFrames) {
    console.RunLine("key Escape");  // a tap
    EXPECT_FALSE(input.GetKey(Key::Escape)) << "nothing changes before the next frame";
    console.RunLine("frames 1");
    EXPECT_TRUE(input.backPressed());
    console.RunLine("frames 1");
    // A tap takes two frames: pressed in the first, released in the second.
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));

    // Typed in lower case on purpose: the output checked below shows the key's own spelling,
    // LeftShift.
    console.RunLine("key leftshift down");
    console.RunLine("frames 3");
    EXPECT_TRUE(input.GetKey(Key::LeftShift));
    console.RunLine("key LeftShift up");
    console.RunLine("frames 1");
    EXPECT_FALSE(input.GetKey(Key::LeftShift));
    // The action was left out on the command line, and the reply names the default, tap.
    EXPECT_NE(out.str().find("key Escape tap"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("key LeftShift down"), std::string::npos) << out.str();
}

TEST_F(KeyCommandTest, BadKeyLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;  // part of the error
    } cases[] = {
        {"key", "which key"},
        {"key Nope", "no key is called 'Nope'"},
        {"key A sideways", "'sideways' is not down, up or tap"},
        {"key A down now", "unexpected 'now'"},
        {"screenshot", "which file"},
        {"screenshot out.png", "headless"},  // headless: nothing draws
    };
    for (const Case& c : cases) {
        try {
            console.RunLine(c.line);
            // Reached only if RunLine did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.line << ": no error";
        } catch (const ConsoleError& e) {
            // Only part of the message is compared, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.line << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace eng
