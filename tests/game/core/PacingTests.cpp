/*
 * Drives frames of 1/60 s through a world and checks what TargetFrameRate makes of them. The
 * fixture puts the component and its text in that world, and RunSeconds turns game seconds into
 * whole frames, so a read-out or a loop pass falls on a predictable frame. FastLoop supplies
 * passes to count through the static FastWait, which follows the live component's Upfrequency. The
 * time scale is shared state: the pause tests set it to 0 and back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "game/core/TargetFrameRate.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A paced loop like the vehicle's: records the game time of each pass.
struct FastLoop : eng::Behaviour {
    ENG_COMPONENT(FastLoop)
public:
    std::vector<float> passes;
    void Start() override { StartRoutine(Loop()); }
    eng::Routine Loop() {
        // FastWait() is called afresh on each turn, so a changed interval counts from the next
        // wait on, and the first pass is recorded without waiting.
        for (;;) {
            passes.push_back(eng::Time::time());
            co_await TargetFrameRate::FastWait();
        }
    }
};

class PacingTest : public ::testing::Test {
protected:
    eng::World world;
    TargetFrameRate* pacing = eng::GameObject::Create("Pacing")->AddComponent<TargetFrameRate>();
    eng::Text* readout = eng::GameObject::Create("Readout")->AddComponent<eng::Text>();
    PacingTest() { pacing->FrameText = readout; }
    void RunSeconds(float seconds) {
        // Rounded, because the float quotient can fall just under a whole number: 0.1 s has to
        // give 6 frames, and truncation could give 5.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            world.Frame(kFrame);
    }
};

TEST_F(PacingTest, ReadoutStartsNotANumberInYellowThenShowsTheRate) {
    world.Frame(kFrame);  // Start: the first read-out, before any frame was counted
    EXPECT_EQ(readout->text, "NaN");
    EXPECT_EQ(readout->color, (eng::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    RunSeconds(0.5f);
    EXPECT_EQ(readout->text, "60.0");
    EXPECT_EQ(readout->color, eng::Color::Green());
    EXPECT_EQ(pacing->frames, 0) << "counting restarts after each read-out";
}

TEST_F(PacingTest, ReadoutAfterAPauseIsNotANumberThenRecovers) {
    RunSeconds(1.0f);
    eng::Time::SetTimeScale(0.0f);
    RunSeconds(0.2f);  // frames counted with 0 / 0, no read-out while time stands still
    // One NaN added to the sum keeps it NaN, so good frames after the pause can't repair it; the
    // next read-out shows NaN and the one after starts from a fresh sum.
    EXPECT_TRUE(std::isnan(pacing->accum));
    EXPECT_EQ(readout->text, "60.0");
    eng::Time::SetTimeScale(1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(readout->text, "NaN");
    RunSeconds(0.5f);
    EXPECT_EQ(readout->text, "60.0");
}

TEST(ReadoutText, DecimalsAreClampedAndColoursFollowTheRate) {
    struct Case {
        float rate;
        int decimals;
        const char* text;
        eng::Color color;
    };
    const eng::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    const Case cases[] = {
        {59.94f, 1, "59.9", eng::Color::Green()},
        {59.94f, -3, "60", eng::Color::Green()},          // below 0: no decimals
        {12.5f, 12, "12.5000000000", eng::Color::Red()},  // above 10: ten decimals
        {30.0f, 0, "30", eng::Color::Green()},            // 30 is green
        {29.99f, 2, "29.99", eng::Color::Red()},
        {10.01f, 2, "10.01", eng::Color::Red()},
        {10.0f, 1, "10.0", yellow},  // 10 is yellow
        {std::nanf(""), 3, "NaN", yellow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TargetFrameRate::RateText(c.rate, c.decimals), c.text)
            << c.rate << " with " << c.decimals;
        EXPECT_EQ(TargetFrameRate::RateColor(c.rate), c.color) << c.rate;
    }
}

TEST_F(PacingTest, LoopReadsItsIntervalAtEachWaitAndStopsWhilePaused) {
    auto* loop = eng::GameObject::Create("Loop")->AddComponent<FastLoop>();
    RunSeconds(1.0f);
    // The first pass comes on frame 1 and then one every 6 frames: 1, 7, 13 and so on to 55, with
    // the next due on frame 61.
    EXPECT_EQ(loop->passes.size(), 10u) << "one pass every 0.1 s";

    pacing->Upfrequency = 0.05f;  // the pass already waiting keeps its 0.1 s
    const size_t before = loop->passes.size();
    RunSeconds(1.0f);
    const size_t after = loop->passes.size() - before;
    // At 3 frames a pass, frames 61 to 120 would give 20; rounding of game time can stretch a wait
    // by a frame, hence the range.
    EXPECT_GE(after, 18u);
    EXPECT_LE(after, 20u);
    const float gap = loop->passes.back() - loop->passes[loop->passes.size() - 2];
    EXPECT_NEAR(gap, 0.05f, kFrame);

    eng::Time::SetTimeScale(0.0f);
    const size_t paused = loop->passes.size();
    RunSeconds(1.0f);
    EXPECT_EQ(loop->passes.size(), paused) << "no pass while time stands still";
    eng::Time::SetTimeScale(1.0f);
    RunSeconds(0.1f);
    EXPECT_GT(loop->passes.size(), paused) << "passes resume with time";
}

TEST(PacingWithoutTargetFrameRate, LoopsWaitTheInitialIntervals) {
    eng::World world;
    EXPECT_FLOAT_EQ(TargetFrameRate::SlowWait().seconds, 0.5f);
    EXPECT_FLOAT_EQ(TargetFrameRate::FastWait().seconds, 0.1f);
    EXPECT_FLOAT_EQ(TargetFrameRate::FixedWait().seconds, 0.4f);
}

}  // namespace
}  // namespace game
