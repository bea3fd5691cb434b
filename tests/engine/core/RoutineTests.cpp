/*
 * Steps a world frame by frame and checks when routines started on a component resume, and what
 * ends them. The Runner's routines append to its log at each stage, so the tests read progress
 * from that log and leftovers from the world's active routine count. A routine runs inside
 * StartRoutine up to its first wait; after that it advances only when the world is stepped. The
 * frame length defaults to 0.1 s, which is what ties waits in seconds to frame numbers.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"

namespace eng::test {
namespace {

struct Runner : Behaviour {
    ENG_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Waits() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back(Str("frame ", Time::frameCount()));
        co_await Seconds{0.5f};
        log.push_back(Str("seconds at ", Time::frameCount()));
        // The condition reads flag through this when it is tested, so a test can change the member
        // between frames. The runner must outlive the wait.
        co_await Until{[this] { return flag; }};
        log.push_back(Str("until at ", Time::frameCount()));
        co_await PhysicsStep{};
        log.push_back("physics");
        // The parent stays suspended until the child has finished, so "child done" must come
        // before "after child" in the log.
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine StopsItself() {
        log.push_back("stopping");
        // Stops the routine while its own body is still running. The body carries on to the next
        // co_await and must not be resumed from there.
        gameObject()->SetActive(false);
        co_await NextFrame{};
        log.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in declaration order, so the world already exists when Create, which
    // takes no world argument, makes the runner.
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

TEST_F(RoutineTest, EachWaitResumesWhenItShould) {
    runner->StartRoutine(runner->Waits());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));  // runs at once to the first wait
    Frames(1);                                                     // frame 1: NextFrame done
    Frames(5);                                                     // 0.5 s later: frame 6
    EXPECT_EQ(runner->log.back(), "seconds at 6");
    Frames(3);
    EXPECT_EQ(runner->log.size(), 3u) << "Until waits for its condition";
    // Nine frames have passed by now, so the condition is first seen true in frame 10.
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(runner->log.back(), "until at 10");
    Frames(1);  // the frame's physics step
    Frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "frame 1", "seconds at 6", "until at 10", "physics",
                                                     "child", "child done", "after child"}));
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, SecondsDoNotElapseWhilePaused) {
    struct Sleeper : Behaviour {
        ENG_COMPONENT(Sleeper)
    public:
        bool woke = false;
        Routine Sleep() {
            co_await Seconds{0.3f};
            woke = true;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Sleeper>();
    s->StartRoutine(s->Sleep());
    // Twenty frames at scale zero would be 2 s of unscaled time, far beyond the 0.3 s wait, yet
    // they must add nothing to it. Once the scale is back at one, the routine still sleeps after
    // three frames and wakes on the fourth.
    Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_FALSE(s->woke);
    Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_FALSE(s->woke);
    Frames(1);
    EXPECT_TRUE(s->woke);
}

TEST_F(RoutineTest, StopsOnDisableDeactivateAndDestroy) {
    struct Row {
        const char* how;
        void (*stop)(Runner*);
    } rows[] = {
        {"disable", [](Runner* r) { r->SetEnabled(false); }},
        {"deactivate", [](Runner* r) { r->gameObject()->SetActive(false); }},
        {"destroy", [](Runner* r) { Destroy(r->gameObject()); }},
        {"StopAllRoutines", [](Runner* r) { r->StopAllRoutines(); }},
    };
    for (const Row& row : rows) {
        auto* r = GameObject::Create(row.how)->AddComponent<Runner>();
        r->StartRoutine(r->Forever());
        // The start logs one tick and each frame another, so the log holds three before the stop.
        // The check below needs that number to stay unchanged.
        Frames(2);
        const ObjectId id = r->id();  // read before the stop: Destroy frees r
        const size_t ticks = r->log.size();
        row.stop(r);
        Frames(3);
        // After the destroy row the id no longer resolves, and r must not be touched. The active
        // count is still checked for that row.
        if (Object::Resolve(id)) {
            EXPECT_EQ(r->log.size(), ticks) << row.how;
        }
        EXPECT_EQ(world.routines().ActiveCount(), 0u) << row.how;
    }
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    runner->StartRoutine(runner->StopsItself());
    Frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    // The sink swallows what is logged while the routine throws. The previous sink is put back
    // before the checks, so it does not leak into later tests.
    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    runner->StartRoutine(runner->Throws());
    RoutineId forever = runner->StartRoutine(runner->Forever());
    Frames(2);
    Log::SetSink(previous);
    EXPECT_EQ(world.routines().ActiveCount(), 1u);
    // Stopping by id takes effect at once: the count drops to zero without another frame.
    runner->StopRoutine(forever);
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

}  // namespace
}  // namespace eng::test
