// The job clock: its display rules with their odd texts, the count-down with the borrow, the
// time-out of a running job, and the copy of the time taken onto the completion page.

#include "JobsFixture.h"

namespace game::test {
namespace {

class TimerTest : public JobsTest {
protected:
    // The clock set to `limit` and running during a job.
    TImerScript& Running(float limit) {
        City().MissionActive = true;
        TImerScript& clock = *TImerScript::instance;
        clock.ConvertSecondsToMinutes(limit);
        clock.startCounter = true;
        return clock;
    }
};

TEST(TimerDisplay, MinutesAndSecondsShowByTheFourRules) {
    struct Case {
        float minutes, seconds;
        const char* shown;
    } cases[] = {
        {2, 5, "02 : 05"},      // both below 10
        {2, 0, "02 : 00"},
        {1, 60, "01 : 60"},     // just after a borrow
        {1, 59.6f, "01 : 60"},  // whole-number text rounds
        {1, 59.4f, "01 : 59"},
        {4, 9.4f, "04 : 9"},    // above 9 but shown as 9: no leading zero
        {4, 9.7f, "04 : 10"},
        {12, 9.7f, "12 : 010"},  // below 10, rounds to 10 after the zero
        {12, 30, "12 : 30"},
        {10, 0, "10 : 00"},
        {9, 60, "09 : 60"},
        {0, 0, "00 : 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TImerScript::ClockText(c.minutes, c.seconds), c.shown) << c.minutes << " " << c.seconds;
}

TEST_F(TimerTest, TheClockCountsDownAndBorrowsAMinuteInAFrameOfItsOwn) {
    TImerScript& clock = Running(125.0f);
    EXPECT_EQ(clock.minutes, 2.0f);
    EXPECT_EQ(clock.seconds, 5.0f);
    Seconds(4.5f);
    EXPECT_EQ(clock.timerText->text, "02 : 00");
    while (clock.seconds > 0.0f)
        Frame();
    const float taken = clock._thetimetaken;
    Frame();
    EXPECT_EQ(clock.minutes, 1.0f);
    EXPECT_EQ(clock.timerText->text, "01 : 60");
    EXPECT_EQ(clock._thetimetaken, taken);  // the borrow frame counts nothing
    Seconds(0.55f);
    EXPECT_EQ(clock.timerText->text, "01 : 59");
}

TEST_F(TimerTest, ReachingZeroDuringAJobOpensTheTimeOutPageOnce) {
    TImerScript& clock = Running(1.0f);
    Seconds(1.2f);
    EXPECT_FALSE(clock.startCounter);
    EXPECT_EQ(clock.timerText->text, "00 : 00");
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);  // the time-out page pauses the game
    EXPECT_EQ(UIAnimation::instance->TimeNum, 1);
    Seconds(1.0f);
    EXPECT_FALSE(clock.startCounter);
}

TEST_F(TimerTest, AClockStartedWithoutAJobStopsAfterOneFrame) {
    TImerScript& clock = Running(125.0f);
    PlayManager::instance->MissionActive = false;
    Frame();
    EXPECT_FALSE(clock.startCounter);
    EXPECT_LT(clock.seconds, 5.0f);  // it counted that one frame
    EXPECT_EQ(clock.timerText->text, "02 : 05");
}

TEST_F(TimerTest, AfterADeliveryTheClockShowsTheTimeTakenOnTheCompletionPage) {
    TImerScript& clock = Running(300.0f);
    clock._thetimetaken = 83.4f;
    PlayManager::instance->MissionActive = false;
    NewDropPoint::instance->JobDoneTrigger();
    NewDropPoint& drop = *NewDropPoint::instance;
    EXPECT_EQ(drop._timetakentextminutes->text, "1 mins");
    EXPECT_EQ(drop.timeTakenSeconds, 83.4f);
    EXPECT_EQ(clock._thetimetaken, 0.0f);
    Frame();
    EXPECT_EQ(clock.timerText->text, "01 : 23");
    EXPECT_EQ(drop._timetakentextminutes->text, "01 : 23");
}

}  // namespace
}  // namespace game::test
