/*
 * Runs a World frame by frame and compares what its components did with the expected sequence.
 * Recorder components append "label.Callback" strings to the list behind Events(), which is shared
 * between tests, so tests clear it first and again after set-up to drop events they do not care
 * about. The frame lengths are chosen against a physics step of 0.02 s, which decides whether
 * FixedUpdate appears in a sequence. Other tests cover time scaling, destruction and references,
 * delayed calls, and world poses under changing parents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "engine/core/World.h"

namespace eng::test {
namespace {

using Strings = std::vector<std::string>;

// A new World is made for each test, while the event list outlives it and has to be emptied in
// SetUp.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    World world;
};

TEST_F(LifecycleTest, FrameOrderAndStartOnceBeforeFirstUpdate) {
    {
        World::ConstructionScope scope(world);  // so the label is set before Awake
        GameObject::Create("a")->AddComponent<Recorder>()->label = "a";
    }
    // Awake and OnEnable run when the scope closes, before any frame; Start is still to come.
    EXPECT_EQ(Events(), (Strings{"a.Awake", "a.OnEnable"}));
    Events().clear();
    world.Frame(0.02f);  // exactly one physics step
    world.Frame(0.02f);
    // Start comes before the first FixedUpdate, not just before Update, and is absent from the
    // second frame.
    EXPECT_EQ(Events(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                                 "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AllAwakesOfAConstructionRunBeforeAnyStart) {
    {
        World::ConstructionScope scope(world);
        for (const char* label : {"x", "y"}) {
            GameObject* o = GameObject::Create(label);
            o->AddComponent<Recorder>()->label = label;
        }
    }
    // 0.01 s is less than one physics step, so no FixedUpdate appears. Each phase finishes for
    // both objects before the next phase begins.
    world.Frame(0.01f);
    EXPECT_EQ(Events(), (Strings{"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "x.Start", "y.Start",
                                 "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    Recorder* r = MakeRecorder("p");
    // A frame of zero length gets Start out of the way without adding time towards a physics step.
    world.Frame(0.0f);  // Start
    auto fixedCount = [] { return std::count(Events().begin(), Events().end(), "p.FixedUpdate"); };

    // Steps are time scale times frame length over 0.02: 0.1 / 0.02 = 5 and 0.5 * 0.08 / 0.02 = 2.
    // The rows use whole numbers of steps, so no remainder carries into the next row.
    struct Row {
        float timeScale;
        float frame;
        long steps;
    } rows[] = {
        {1.0f, 0.1f, 5},   // a long frame runs several steps
        {0.0f, 0.1f, 0},   // paused: no step at all
        {0.5f, 0.08f, 2},  // half speed: 0.04 s of game time
    };
    for (const Row& row : rows) {
        Events().clear();
        Time::SetTimeScale(row.timeScale);
        world.Frame(row.frame);
        EXPECT_EQ(fixedCount(), row.steps) << "time scale " << row.timeScale;
        // Update runs once per frame whatever the scale, even while paused.
        EXPECT_EQ(std::count(Events().begin(), Events().end(), "p.Update"), 1);
    }
    (void)r;
}

TEST_F(LifecycleTest, TimeScaleStaysInItsRangeWithAWarning) {
    // NaN compares false with every number, so ordinary range checks do not catch it; it has to
    // end up at 0, which pauses the game.
    struct Row {
        float asked;
        float used;
    } rows[] = {
        {1e9f, Time::kMaxTimeScale},
        {std::numeric_limits<float>::infinity(), Time::kMaxTimeScale},
        {-1.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Row& row : rows) {
        test::LogCapture log;
        Time::SetTimeScale(row.asked);
        EXPECT_EQ(Time::timeScale(), row.used) << row.asked;
        EXPECT_TRUE(log.Contains("is outside 0 to 100")) << row.asked;
    }
    test::LogCapture log;
    // A value inside the range is used unchanged and logs nothing.
    Time::SetTimeScale(2.5f);
    EXPECT_EQ(Time::timeScale(), 2.5f);
    EXPECT_TRUE(log.lines.empty());
}

// However much game time a frame asks for, it runs at most maximumDeltaTime of it: 17 steps of
// 0.02 s for 1/3 s. The rest is dropped, and that is logged once. Unbounded, a huge time scale
// kept one frame subtracting steps from an accumulator too large to change.
TEST_F(LifecycleTest, AFrameRunsABoundedNumberOfPhysicsSteps) {
    MakeRecorder("p");
    world.Frame(0.0f);  // Start
    auto fixedCount = [] { return std::count(Events().begin(), Events().end(), "p.FixedUpdate"); };
    // Lives across both frames, so the count at the end shows that the second frame does not log
    // again.
    test::LogCapture log;
    // At 1/60 s a frame, these ask for about 1.67 s and 0.5 s of game time, both over the limit of
    // 1/3 s.
    const float scales[] = {Time::kMaxTimeScale, 30.0f};
    for (float scale : scales) {
        Events().clear();
        Time::SetTimeScale(scale);
        world.Frame(1.0f / 60.0f);
        // 1/3 s holds 16 steps and leaves about 0.013 s. That remainder joins the next frame's 1/3
        // s, which gives 17 steps, so either count is right.
        EXPECT_LE(fixedCount(), 17) << "time scale " << scale;
        EXPECT_GE(fixedCount(), 16) << "time scale " << scale;
        EXPECT_FLOAT_EQ(Time::deltaTime(), world.time().maximumDeltaTime);
    }
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("dropped") != l.npos; }),
              1);
}

TEST_F(LifecycleTest, AStopRequestEndsTheFramesPhysicsSteps) {
    // Records the step first, then asks for a stop at the third event. Counting by the list's size
    // works because the list is cleared after the start-up frame and FixedUpdate comes first in a
    // frame.
    struct Stopper : Recorder {
        void FixedUpdate() override {
            Recorder::FixedUpdate();
            if (Events().size() == 3) Application::RequestStop();
        }
    };
    GameObject::Create("s")->AddComponent<Stopper>()->label = "s";
    world.Frame(0.0f);
    Events().clear();
    // Without raising this limit the frame would be cut to a few steps, and the stop request would
    // have little to prove.
    world.time().maximumDeltaTime = 1000.0f;  // a frame of 50000 steps
    world.Frame(1000.0f);
    // The request is made through a static call and does not belong to this World, so it is
    // cleared before the checks.
    Application::ClearStopRequest();
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "s.FixedUpdate"), 3);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "s.Update"), 1) << "the frame ends";
}

TEST_F(LifecycleTest, DeactivatingAParentStopsChildrenWithoutChangingActiveSelf) {
    Recorder* parent = MakeRecorder("parent");
    Recorder* child = MakeRecorder("child", parent->transform());
    world.Frame(0.01f);
    Events().clear();

    parent->gameObject()->SetActive(false);
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // Both objects still have the default tag, but neither is active, so the search finds nothing.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), nullptr);
    // This frame brings the time to 0.02 s, so a physics step falls due while both are inactive.
    // That is why no FixedUpdate appears here, nor after reactivation below.
    world.Frame(0.01f);
    EXPECT_EQ(Events(), (Strings{"parent.OnDisable", "child.OnDisable"}));

    Events().clear();
    parent->gameObject()->SetActive(true);
    world.Frame(0.01f);
    // Start is not repeated: reactivating an object brings back OnEnable alone.
    EXPECT_EQ(Events(), (Strings{"parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update",
                                 "parent.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnFirstActivation) {
    GameObject* o = GameObject::Create("late");
    // Has to come before AddComponent: on an active object, Awake would run as soon as the
    // component is added.
    o->SetActive(false);
    o->AddComponent<Recorder>()->label = "late";
    world.Frame(0.01f);
    EXPECT_TRUE(Events().empty());
    o->SetActive(true);
    world.Frame(0.01f);
    // The two frames add up to 0.02 s, so the object's first active frame includes a physics step,
    // after Start.
    EXPECT_EQ(Events(), (Strings{"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate", "late.Update",
                                 "late.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNullOnceDestroyTakesEffect) {
    Recorder* parent = MakeRecorder("parent");
    Recorder* child = MakeRecorder("child", parent->transform());
    Ref<GameObject> parentRef = parent->gameObject();
    Ref<Recorder> childRef = child;
    world.Frame(0.01f);
    Events().clear();

    Destroy(parent->gameObject());
    EXPECT_TRUE(parentRef);  // deferred to the end of the frame
    world.Frame(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.get(), nullptr);
    // The arrow operator throws on a dead reference, whereas get() and the bool test just report
    // null.
    EXPECT_THROW(childRef->label, MissingReference);
    // The doomed objects still take part in the whole frame and are torn down after LateUpdate.
    // Destruction goes child first, the reverse of the parent-first order that SetActive(false)
    // gives.
    EXPECT_EQ(Events(), (Strings{"parent.FixedUpdate", "child.FixedUpdate", "parent.Update", "child.Update",
                                 "parent.LateUpdate", "child.LateUpdate", "child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> o = GameObject::Create("temp");
    Destroy(o.get(), 0.5f);
    // Four frames make 0.4 s, short of the 0.5 s delay; the fifth reaches it, and the object is
    // gone by the end of that frame.
    for (int i = 0; i < 4; ++i) world.Frame(0.1f);
    EXPECT_TRUE(o);
    world.Frame(0.1f);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, MissingReferenceNamesTheFieldAndTheGameGoesOn) {
    // The counter is raised on both sides of the bad access, so a final value of 1 shows that the
    // exception left Update between them.
    struct Faulty : Behaviour {
        ENG_COMPONENT(Faulty)
    public:
        Ref<GameObject> target;
        int updates = 0;
        void Update() override {
            ++updates;
            target->SetActive(false);  // throws: target was never set
            ++updates;
        }
    };
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    auto* faulty = GameObject::Create("Broken")->AddComponent<Faulty>();
    // The reference does not know which member it is, so the name has to be given for the message
    // to contain it.
    faulty->target.SetFieldName("target");
    Recorder* after = MakeRecorder("after");
    world.Frame(0.01f);
    // Restored before the checks: the sink refers to the local errors list, and a failed ASSERT
    // would return with it still installed.
    Log::SetSink(previous);

    EXPECT_EQ(faulty->updates, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Update of Faulty on 'Broken'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'target'"), std::string::npos) << errors[0];
    EXPECT_TRUE(after->state().started);
}

TEST_F(LifecycleTest, FindsSkipInactiveObjects) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    a->gameObject()->SetTag("Player");
    b->gameObject()->SetTag("Player");
    // Both objects match, and the one created first is returned; once it is inactive the search
    // moves on to b.
    EXPECT_EQ(GameObject::FindWithTag("Player"), a->gameObject());
    EXPECT_EQ(FindObjectOfType<Recorder>(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b->gameObject());
    EXPECT_EQ(FindObjectOfType<Recorder>(), b);
    EXPECT_EQ(GameObject::Find("a"), a->gameObject());  // path look-up sees inactive objects
}

TEST_F(LifecycleTest, DelayedCallsRunOnceAndCanBeCancelled) {
    struct Caller : Behaviour {
        ENG_COMPONENT(Caller)
    public:
        int hits = 0, ticks = 0;
        void Hit() { ++hits; }
        void Tick() { ++ticks; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Hit, 0.25f);
    c->InvokeRepeating(&Caller::Tick, 0.1f, 0.1f);
    EXPECT_TRUE(c->IsInvoking(&Caller::Hit));
    // Hit is due at 0.25 s and so fires in the third frame, at 0.3 s. Tick fires at 0.1, 0.2, 0.3,
    // 0.4 and 0.5 s, five times in all.
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);  // t = 0.5
    EXPECT_EQ(c->hits, 1);
    EXPECT_FALSE(c->IsInvoking(&Caller::Hit));
    EXPECT_EQ(c->ticks, 5);
    c->CancelInvoke(&Caller::Tick);
    world.Frame(0.1f);
    EXPECT_EQ(c->ticks, 5);

    c->Invoke(&Caller::Hit, 0.1f);
    // With the scale at 0, five frames add no game time, so the 0.1 s delay does not run out.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(c->hits, 1) << "delayed calls stop while paused";
}

TEST_F(LifecycleTest, TransformWorldPoseThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    child->transform()->SetLocalPosition({0, 0, 1});
    const glm::vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);  // +Z turned 90 degrees about Y is +X
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Passing true keeps the world pose, so x stays 11 although the parent's offset no longer
    // applies; the path loses its parent part.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().x, 11.0f, 1e-5f);
    EXPECT_EQ(child->transform()->Path(), "child");
}

// The world pose is kept once read: every kind of change above a transform, read in between,
// must still show in it.
TEST_F(LifecycleTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle", top)->transform();
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    Transform* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({0, 5, 0});
    leaf->SetLocalPosition({0, 0, 1});
    // The pose from the local values alone, walked up the parents.
    auto expected = [](const Transform* t, glm::vec3& p, glm::quat& q) {
        p = glm::vec3(0.0f);
        q = glm::quat(1, 0, 0, 0);
        for (; t; t = t->parent()) {
            // Scale, then turn, then move, from the leaf upwards. With the leaf at {0, 0, 1} and
            // top moved to {3, 0, 0}, p goes from zero to {0, 0, 1} and ends as {3, 0, 1}.
            p = t->localRotation() * (t->localScale() * p) + t->localPosition();
            q = t->localRotation() * q;
        }
    };
    // The changes build on one another, so the order of the rows matters. Under other, the leaf
    // keeps its local {0, 0, 1} and sits at {0, 5, 1}, then at {0, 7, 1} once other moves.
    struct Row {
        const char* change;
        std::function<void()> apply;
    } rows[] = {
        {"top moved", [&] { top->SetLocalPosition({3, 0, 0}); }},
        {"top turned", [&] { top->SetLocalEulerAngles({0, 90, 0}); }},
        {"top scaled", [&] { top->SetLocalScale({2, 2, 2}); }},
        {"middle turned", [&] { middle->Rotate({30, 0, 0}); }},
        {"middle placed in the world", [&] { middle->SetPosition({1, 2, 3}); }},
        {"middle turned in the world", [&] { middle->SetRotation(QuatFromEuler({0, 0, 45})); }},
        {"leaf moved to another parent", [&] { leaf->SetParent(other, false); }},
        {"the new parent moved", [&] { other->SetLocalPosition({0, 7, 0}); }},
        {"leaf back under middle, keeping its pose", [&] { leaf->SetParent(middle, true); }},
        {"top moved again", [&] { top->SetLocalPosition({-4, 0, 0}); }},
    };
    // Both reads before the change are essential: with no pose kept beforehand, a missing
    // invalidation would go unnoticed.
    for (const Row& row : rows) {
        (void)leaf->position();  // kept
        (void)leaf->rotation();
        row.apply();
        glm::vec3 p;
        glm::quat q;
        expected(leaf, p, q);
        const glm::vec3 at = leaf->position();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(at[i], p[i], 1e-4f) << row.change;
        // q and -q are the same rotation, so the absolute value of the dot product is compared
        // with 1.
        EXPECT_NEAR(std::fabs(glm::dot(leaf->rotation(), q)), 1.0f, 1e-5f) << row.change;
    }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A manager that publishes itself at creation and spawns a helper object in Update.
struct Manager : Behaviour {
    ENG_COMPONENT(Manager)
public:
    // Static, so it outlives the World of a single test.
    static Ref<Manager> instance;
    bool spawn = false;
    // Overwrites without checking, so the Manager that woke last is the one published.
    void Awake() override { instance = this; }
    // The flag is cleared before the spawn, so one request makes one object.
    void Update() override {
        if (!spawn) return;
        spawn = false;
        MakeRecorder("spawned");
    }
};
Ref<Manager> Manager::instance;

// No construction scope is open, so Awake runs as each component is added and second replaces
// first. Destroying second leaves the reference null; it does not fall back to first, which is
// still alive.
TEST(Lifecycle, NewestStaticInstanceWinsAndReadsNullWhenGone) {
    World world;
    auto* first = GameObject::Create("first")->AddComponent<Manager>();
    auto* second = GameObject::Create("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance.get(), second);
    Destroy(second->gameObject());
    world.Frame(0.01f);
    EXPECT_FALSE(Manager::instance);
    (void)first;
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsInTheNextFrame) {
    World world;
    // A plain TEST has no fixture SetUp, so the shared list is cleared by hand.
    Events().clear();
    auto* manager = GameObject::Create("m")->AddComponent<Manager>();
    world.Frame(0.01f);
    manager->spawn = true;
    // The three frames add up to 0.012 s, below one physics step, so no FixedUpdate appears in
    // either list.
    world.Frame(0.001f);
    // The label is set after Awake has already run, so these two events carry "r" and later ones
    // carry "spawned".
    EXPECT_EQ(Events(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Events().clear();
    world.Frame(0.001f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

}  // namespace
}  // namespace eng::test
