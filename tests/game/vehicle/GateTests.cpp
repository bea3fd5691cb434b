// Automatic gates: sliding doors that move towards their markers by DoorSpeed a second, and
// animated gates played forward and backward, both opening only for the player's truck.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/vehicle/AutoDoor.h"
#include "game/vehicle/TriggerTag.h"

namespace game::test {
namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame

// A 6 m trigger volume at the origin and a kinematic body, 20 m away, that the test drives
// through it by its Transform.
class GateTest : public ::testing::Test {
protected:
    eng::World world;
    // Physics is created from the world, so the world has to be declared first and outlive it.
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    eng::TweenSystem tweens{world};
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();

    GateTest() {
        world.AddSystem(physics.get());
        world.AddSystem(&tweens);
        eng::Prefs::Use(store.get());
    }
    // Prefs lets go of the store before the store member is destroyed, and physics is taken down
    // while the world it was created from still exists.
    ~GateTest() override {
        eng::Prefs::Use(nullptr);
        physics.reset();
    }

    static eng::GameObject* Volume() {
        eng::GameObject* gate = eng::GameObject::Create("Gate");
        auto* volume = gate->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        volume->size = glm::vec3(6.0f);
        return gate;
    }
    eng::GameObject* Body(const char* tag) {
        eng::GameObject* body = eng::GameObject::Create("Body");
        body->SetTag(tag);
        // The 2 m box set below has its near face at x = 19, well clear of the volume's face at x
        // = 3, so a body starts outside and enters only when a test moves it.
        body->transform()->SetPosition({20.0f, 0.0f, 0.0f});
        body->AddComponent<eng::BoxCollider>()->size = glm::vec3(2.0f);
        body->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        return body;
    }
    eng::GameObject* Marker(const char* name, glm::vec3 at) {
        eng::GameObject* marker = eng::GameObject::Create(name);
        marker->transform()->SetPosition(at);
        return marker;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
};

class AutoDoorTest : public GateTest {
protected:
    // The base constructor has already run here, so the world and physics exist when the gate is
    // built. Its leaves and markers are filled in by the constructor body, before any frame runs.
    AutoDoor* door = Volume()->AddComponent<AutoDoor>();
    const glm::vec3 leftShut{-1, 0, 0}, rightShut{1, 0, 0}, leftOpen{-4, 0, 0}, rightOpen{4, 0, 0};

    AutoDoorTest() {
        // The leaves start exactly on the shut markers but are objects of their own: the door
        // moves the leaves, and the markers stay put unless a test moves them.
        door->LeftDoor = Marker("LeftLeaf", leftShut);
        door->RightDoor = Marker("RightLeaf", rightShut);
        door->LeftDoorPos = Marker("LeftShut", leftShut);
        door->RightDoorPos = Marker("RightShut", rightShut);
        door->LeftDoorOpen = Marker("LeftOpen", leftOpen);
        door->RightDoorOpen = Marker("RightOpen", rightOpen);
    }
    glm::vec3 Left() const { return door->LeftDoor->transform()->position(); }
    glm::vec3 Right() const { return door->RightDoor->transform()->position(); }
};

TEST_F(AutoDoorTest, LeavesSlideOpenAtDoorSpeedLandExactlyOnTheMarkersAndCloseAfterTheTruck) {
    door->DoorSpeed = 2.0f;  // 3 m of travel: 1.5 s
    eng::GameObject* truck = Body("mainTruck");
    truck->transform()->SetPosition({0, 0, 0});
    Frames(1);
    ASSERT_TRUE(door->DoorOn);
    Frames(24);  // about half a second in: the enter step and the frames each moved 0.04 m
    // One frame, 24 more and the enter step make 26 steps of 0.04 m, or 1.04 m of travel: the left
    // leaf is at -2.04 and the right one at 2.04.
    EXPECT_NEAR(Left().x, -1.0f - 2.0f * kFrame * 26, 1e-4f);
    EXPECT_NEAR(Right().x, 1.0f + 2.0f * kFrame * 26, 1e-4f);
    // The 3 m of travel takes 75 steps and 86 have now run. The surplus steps must not carry a
    // leaf past its marker, which is why the comparison below is exact.
    Frames(60);
    EXPECT_EQ(Left(), leftOpen) << "a move-towards step lands on the marker, not near it";
    EXPECT_EQ(Right(), rightOpen);

    // A marker moved at run time: the leaf follows it.
    door->RightDoorOpen->transform()->SetPosition({4, 0, 1});
    // The marker moved 1 m, which is 25 steps at 0.04 m, so 30 frames are enough.
    Frames(30);
    EXPECT_EQ(Right(), glm::vec3(4, 0, 1));

    truck->transform()->SetPosition({20, 0, 0});
    // Ten frames close at most about 0.4 m of the 3 m, so the leaf must be strictly between its
    // two markers. The 120 frames that follow are more than the 75 steps a full closing needs.
    Frames(10);
    EXPECT_FALSE(door->DoorOn);
    EXPECT_GT(Left().x, leftOpen.x);
    EXPECT_LT(Left().x, leftShut.x) << "closing at DoorSpeed, not at once";
    Frames(120);
    EXPECT_EQ(Left(), leftShut);
    EXPECT_EQ(Right(), rightShut);
}

// DoorOn and movement are checked apart: with DoorSpeed 0 the truck still switches the door on,
// yet the leaves stay where they are.
TEST_F(AutoDoorTest, ZeroSpeedNeverMovesAndOtherBodiesOpenNothing) {
    struct Case {
        const char* what;
        float speed;
        const char* tag;
        bool doorOn;
    } cases[] = {
        {"the truck, DoorSpeed 0", 0.0f, "mainTruck", true},
        {"an AI car", 2.0f, "Untagged", false},
        {"the truck's wheel", 2.0f, "WheelObj", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        door->DoorSpeed = c.speed;
        eng::GameObject* body = Body(c.tag);
        body->transform()->SetPosition({0, 0, 0});
        // In 60 frames, 1.2 s, a door running at speed 2 would have moved 2.4 m, so a leaf still
        // on its shut marker means that nothing opened it.
        Frames(60);
        EXPECT_EQ(door->DoorOn, c.doorOn);
        EXPECT_EQ(Left(), leftShut);
        EXPECT_EQ(Right(), rightShut);
        eng::Destroy(body);
        // One frame lets the destruction take effect before the next body arrives. DoorOn is then
        // cleared by hand because all cases share one door, and the next must not inherit the
        // state of this one.
        Frames(1);
        door->DoorOn = false;
    }
}

class TriggerTagTest : public GateTest {
protected:
    eng::GameObject* arm = eng::GameObject::Create("Arm");
    eng::UITween* swing = arm->AddComponent<eng::UITween>();

    TriggerTagTest() {
        swing->animation = eng::TweenAnimation::Turn;
        swing->to = {80.0f, 0.0f};
        // One second is 50 frames of 0.02 s, so the waits of 60 frames in these tests see the
        // swing through to its end.
        swing->duration = 1.0f;
    }
    // A gate as a scene file makes it: its fields are set before it is enabled.
    TriggerTag* Tag(bool active) {
        eng::World::ConstructionScope scope(world);
        auto* tag = Volume()->AddComponent<TriggerTag>();
        tag->Target = swing;
        tag->DoorActive = active;
        // Starting from true is what makes the clearing visible: from false, the check would pass
        // even if Start did nothing.
        tag->DoorOn = true;  // Start clears it
        return tag;
    }
    // The angle is in degrees about z, and the tests expect the Turn tween to take it from 0 to
    // 80.
    float ArmAngle() const { return arm->transform()->localEulerAngles().z; }
};

TEST_F(TriggerTagTest, OpensForTheTruckAndClosesBehindIt) {
    TriggerTag* tag = Tag(true);
    eng::GameObject* car = Body("Untagged");
    // This frame runs before anything enters the volume, so the cleared DoorOn can only come from
    // Start.
    Frames(1);
    EXPECT_FALSE(tag->DoorOn) << "Start clears it";
    // This car stays inside the volume to the end of the test. The gate must therefore close when
    // the truck leaves, even though another body is still in it.
    car->transform()->SetPosition({0, 0, 0});
    Frames(20);
    EXPECT_FALSE(tag->DoorOn) << "an AI car opens nothing";
    EXPECT_FALSE(swing->isPlaying());
    eng::GameObject* truck = Body("mainTruck");
    truck->transform()->SetPosition({0, 0, 0});
    Frames(60);
    EXPECT_TRUE(tag->DoorOn);
    EXPECT_NEAR(ArmAngle(), 80.0f, 1e-3f);
    truck->transform()->SetPosition({20, 0, 0});
    Frames(60);
    EXPECT_FALSE(tag->DoorOn);
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f);
}

TEST_F(TriggerTagTest, AnInactiveGateOpensOnlyInFreeMode) {
    for (int freeMode : {0, 1}) {
        SCOPED_TRACE(freeMode);
        // The setting is written before the gate is created, so it is already in place for the
        // gate's Start as well as for the truck's arrival.
        eng::Prefs::SetInt("IsFreeMode", freeMode);
        TriggerTag* tag = Tag(false);
        eng::GameObject* truck = Body("mainTruck");
        truck->transform()->SetPosition({0, 0, 0});
        Frames(60);
        EXPECT_EQ(tag->DoorActive, freeMode == 1);
        EXPECT_EQ(tag->DoorOn, freeMode == 1);
        EXPECT_NEAR(ArmAngle(), freeMode == 1 ? 80.0f : 0.0f, 1e-3f);
        eng::Destroy(truck);
        // Gate and truck are made anew for each mode, but arm and swing are shared. An old gate
        // left at the origin would react to the next truck and drive the same swing.
        eng::Destroy(tag->gameObject());
        Frames(1);
        swing->Restart();
    }
}

}  // namespace
}  // namespace game::test
