// Trigger volumes: enter, stay every step, exit; exits when the other leaves by deactivation or
// destruction; the wheels of a truck counted by a stop zone; a body's boxes part by part; a wheel
// against a turned volume.
#include "EventRecorder.h"
#include "PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"

namespace eng::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    GameObject* zone = nullptr;
    EventRecorder* zoneEvents = nullptr;

    // A 4 m trigger cube centred at the origin.
    void SetUp() override {
        zone = MakeBox("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(4.0f));
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        zoneEvents = zone->AddComponent<EventRecorder>();
    }
    // A kinematic ball the test moves by its Transform.
    GameObject* MakeBall(const glm::vec3& at, Transform* parent = nullptr) {
        GameObject* ball = GameObject::Create("Ball", parent);
        ball->transform()->SetPosition(at);
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        if (!parent) ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return ball;
    }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnce) {
    GameObject* ball = MakeBall({-6.0f, 0.0f, 0.0f});
    auto* ballEvents = ball->AddComponent<EventRecorder>();
    // Move 0.5 m a step along X, through the zone and out.
    for (int i = 0; i < 24; ++i) {
        ball->transform()->SetPosition({-6.0f + 0.5f * static_cast<float>(i), 0.0f, 0.0f});
        Step();
    }
    // Inside while the centre is within 2.5 m of the zone's: x from -2.5 to 2.5, 11 steps.
    const std::vector<std::string> expected = [] {
        std::vector<std::string> e{"Enter Ball"};
        for (int i = 0; i < 10; ++i)
            e.push_back("Stay Ball");
        e.push_back("Exit Ball");
        return e;
    }();
    EXPECT_EQ(zoneEvents->events, expected);
    ASSERT_EQ(ballEvents->events.size(), expected.size()) << "the other side hears the same";
    EXPECT_EQ(ballEvents->events.front(), "Enter Zone");
    EXPECT_EQ(ballEvents->events.back(), "Exit Zone");
}

TEST_F(TriggerTest, LeavingInsideReportsTheExitAtOnce) {
    // Each way of leaving while inside, then what a later step reports.
    struct Row {
        const char* how;
        void (*leave)(GameObject*);
    } rows[] = {
        {"deactivated", [](GameObject* o) { o->SetActive(false); }},
        {"collider disabled",
         [](GameObject* o) { o->GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"destroyed", [](GameObject* o) { World::Current().DestroyNow(o); }},
    };
    for (const Row& row : rows) {
        zoneEvents->events.clear();
        GameObject* ball = MakeBall({0.0f, 0.0f, 0.0f});
        const ObjectId ballId = ball->id();
        Step(3);
        ASSERT_EQ(zoneEvents->Count("Enter Ball"), 1) << row.how;
        row.leave(ball);
        EXPECT_EQ(zoneEvents->events.back(), "Exit Ball") << row.how << ": exit at once";
        const size_t reported = zoneEvents->events.size();
        Step(3);
        EXPECT_EQ(zoneEvents->events.size(), reported) << row.how << ": nothing after the exit";
        if (Object* alive = Object::Resolve(ballId)) World::Current().DestroyNow(alive);
        Step();
    }
}

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
    GameObject* ball = MakeBall({0.0f, 0.0f, 0.0f});
    Step(2);
    ball->SetActive(false);
    Step(2);
    ball->SetActive(true);
    Step(2);
    EXPECT_EQ(zoneEvents->Count("Enter Ball"), 2);
    EXPECT_EQ(zoneEvents->Count("Exit Ball"), 1);
}

TEST_F(TriggerTest, VolumeDeactivatedWithABallInsideTellsTheBall) {
    GameObject* ball = MakeBall({0.0f, 0.0f, 0.0f});
    auto* ballEvents = ball->AddComponent<EventRecorder>();
    Step(2);
    zone->SetActive(false);
    EXPECT_EQ(ballEvents->events.back(), "Exit Zone");
    EXPECT_EQ(zoneEvents->Count("Exit Ball"), 0) << "an inactive object gets no callbacks";
}

TEST_F(TriggerTest, OtherTagIsTheColliderObjectsOwnAndTheBodyHearsToo) {
    // A body whose collider sits on a child with a tag of its own.
    GameObject* truck = GameObject::Create("Truck");
    truck->SetTag("mainTruck");
    truck->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    truck->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* truckEvents = truck->AddComponent<EventRecorder>();
    GameObject* part = MakeBall({0.0f, 0.0f, 0.0f}, truck->transform());
    part->SetTag("WheelObj");
    std::vector<std::string> tags;
    struct TagReader : Behaviour {
        ENG_COMPONENT(TagReader)
    public:
        std::vector<std::string>* out = nullptr;
        void OnTriggerEnter(Collider* other) override { out->push_back(other->tag()); }
    };
    zone->AddComponent<TagReader>()->out = &tags;
    Step();
    EXPECT_EQ(tags, std::vector<std::string>{"WheelObj"});
    EXPECT_EQ(truckEvents->events, std::vector<std::string>{"Enter Zone"});
}

TEST_F(TriggerTest, StaticCollidersInsideAVolumeMakeNoEvents) {
    MakeBox("Kerb", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));  // no body on either side
    Step(3);
    EXPECT_TRUE(zoneEvents->events.empty());
}

TEST_F(TriggerTest, CallbackThatDeactivatesTheOtherStopsItsEvents) {
    struct Remover : Behaviour {
        ENG_COMPONENT(Remover)
    public:
        void OnTriggerEnter(Collider* other) override { other->gameObject()->SetActive(false); }
    };
    zone->AddComponent<Remover>();
    MakeBall({0.0f, 0.0f, 0.0f});
    MakeBall({0.5f, 0.0f, 0.0f})->SetName("Ball2");
    Step(3);
    // Each enters, is removed from within the callback and reports its exit; no stays.
    EXPECT_EQ(zoneEvents->Count("Enter Ball"), 1);
    EXPECT_EQ(zoneEvents->Count("Exit Ball"), 1);
    EXPECT_EQ(zoneEvents->Count("Stay Ball"), 0);
    EXPECT_EQ(zoneEvents->Count("Exit Ball2"), 1);
}

TEST_F(TriggerTest, StopZoneCountsTheFourWheelsOfAParkedTruck) {
    World::Current().DestroyNow(zone);
    MakeGround();
    // A stop zone on the road, 6 m wide and 10 m long, and one that covers the rear axle only.
    GameObject* stop = MakeBox("StopZone", {0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 10.0f});
    stop->GetComponent<BoxCollider>()->isTrigger = true;
    auto* whole = stop->AddComponent<WheelCounter>();
    GameObject* rear = MakeBox("RearZone", {0.0f, 1.0f, -3.0f}, {6.0f, 2.0f, 2.0f});
    rear->GetComponent<BoxCollider>()->isTrigger = true;
    auto* rearOnly = rear->AddComponent<WheelCounter>();

    Truck truck = MakeTruck({0.0f, 1.4f, 0.0f});
    Simulate(2.0f);
    EXPECT_EQ(whole->wheelCount, 4) << "the body's own collider is not a wheel";
    EXPECT_EQ(rearOnly->wheelCount, 2);

    // Driving away takes the count back to zero.
    truck.body->SetVelocity({0.0f, 0.0f, 10.0f});
    for (WheelCollider* w : truck.wheels)
        w->state().spin = 20.0f;
    Simulate(3.0f);
    EXPECT_EQ(whole->wheelCount, 0);
    EXPECT_EQ(rearOnly->wheelCount, 0);
}

// A body of boxes against the volume: deep inside, across a face, just outside; of two parts, only
// the one inside is reported.
TEST_F(TriggerTest, ABodysBoxesAreReportedPartByPart) {
    auto makeBody = [&](const glm::vec3& at, const glm::vec3& secondPart) {
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetPosition(at);
        body->AddComponent<Rigidbody>()->SetIsKinematic(true);
        MakeBox("Near", at, glm::vec3(1.0f), body->transform());
        MakeBox("Far", at + secondPart, glm::vec3(1.0f), body->transform());
        return body;
    };
    struct Row {
        glm::vec3 at;
        glm::vec3 secondPart;
        int nearEnters, farEnters;
    } rows[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1, 1},   // both deep inside
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.2f}, 1, 1},   // the far one across a face
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, 1, 0},  // the far one well away
        {{0.0f, 2.6f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0, 0},   // both just above
    };
    for (const Row& row : rows) {
        zoneEvents->events.clear();
        GameObject* body = makeBody(row.at, row.secondPart);
        Step(2);
        EXPECT_EQ(zoneEvents->Count("Enter Near"), row.nearEnters) << row.secondPart.z << ", " << row.at.y;
        EXPECT_EQ(zoneEvents->Count("Enter Far"), row.farEnters) << row.secondPart.z << ", " << row.at.y;
        EXPECT_EQ(zoneEvents->Count("Stay Near"), row.nearEnters) << "and stays";
        World::Current().DestroyNow(body);
        Step();
    }
}

// A wheel's sphere against a volume turned 45 degrees: what counts is the box itself (its
// rounded edges within Bullet's margin), not the bounds of either; a wheel that jumps away and
// back is seen again; a volume on the wheel's own body never sees it.
TEST_F(TriggerTest, AWheelTouchesATurnedVolumeByItsShape) {
    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    zone->transform()->SetRotation(turn);
    // A kinematic car with one wheel of radius 0.5 at its origin; its own box is far above.
    auto makeCar = [&](const glm::vec3& at) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition(at);
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        MakeBox("Roof", at + glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.2f), car->transform());
        GameObject* wheel = GameObject::Create("Wheel", car->transform());
        wheel->AddComponent<WheelCollider>()->radius = 0.5f;
        return car;
    };
    struct Row {
        glm::vec3 local;  // the wheel's centre in the volume's frame (its half size is 2)
        bool touching;
    } rows[] = {
        {{0.0f, 0.0f, 0.0f}, true},   {{2.4f, 0.0f, 1.0f}, true},  {{2.6f, 0.0f, 1.0f}, false},
        {{2.3f, 0.0f, 2.3f}, true},   {{2.4f, 0.0f, 2.4f}, false}, {{0.0f, 2.45f, 0.0f}, true},
        {{-1.0f, -2.6f, 0.5f}, false},
    };
    for (const Row& row : rows) {
        zoneEvents->events.clear();
        GameObject* car = makeCar(turn * row.local);
        Step(2);
        EXPECT_EQ(zoneEvents->Count("Enter Wheel"), row.touching ? 1 : 0)
            << row.local.x << ", " << row.local.y << ", " << row.local.z;
        World::Current().DestroyNow(car);
        Step();
    }

    zoneEvents->events.clear();
    GameObject* car = makeCar({0.0f, 0.0f, 0.0f});
    Step();
    car->transform()->SetPosition({300.0f, 0.0f, 0.0f});
    Step();
    car->transform()->SetPosition({0.5f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(zoneEvents->events,
              (std::vector<std::string>{"Enter Wheel", "Exit Wheel", "Enter Wheel"}));

    World::Current().DestroyNow(zone);
    GameObject* own = MakeBox("OwnZone", {0.5f, 0.0f, 0.0f}, glm::vec3(4.0f), car->transform());
    own->GetComponent<BoxCollider>()->isTrigger = true;
    auto* ownEvents = own->AddComponent<EventRecorder>();
    Step(2);
    EXPECT_EQ(ownEvents->Count("Enter Wheel"), 0) << "its own body's wheel";
}

}  // namespace
}  // namespace eng::test
