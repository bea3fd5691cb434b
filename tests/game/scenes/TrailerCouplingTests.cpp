// The trailers of the city scene "PlayOne" as the game loads them: the truck's own trailer
// and its load variants, the trailer type chosen by hand, the trailer body's wheels, and a job's
// parked trailer coupled by backing the truck into it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/DRVTruckTrailer.h"
#include "game/vehicle/SelectTrailerTriggerScript.h"
#include "game/vehicle/TrailerManager.h"
#include "tests/support/HeadlessGame.h"

namespace game::test {
namespace {

class CityTrailerTest : public HeadlessGameTest {
protected:
    PlayManager* hub = nullptr;
    TrailerManager* set = nullptr;  // the truck's
    DRVTruckTrailer* trailer = nullptr;
    DRVCarControllerV2* car = nullptr;
    bool freeMode = false;

    void SetUp() override {
        HeadlessGameTest::SetUp();
        eng::Prefs::SetInt("Preview", 0);  // no intro show: the truck is the player's at once
        eng::Prefs::SetInt("Tutorial", 0);
        eng::Prefs::SetInt("IsFreeMode", freeMode ? 1 : 0);
        ASSERT_NO_FATAL_FAILURE(LoadScene("PlayOne"));
        Seconds(2.5f);
        hub = PlayManager::instance.get();
        ASSERT_TRUE(hub && hub->TrailerM && hub->Controls);
        set = hub->TrailerM.get();
        car = hub->Controls.get();
        trailer = set->Trailer->GetComponent<DRVTruckTrailer>();
        ASSERT_TRUE(trailer);
    }

    bool Shown(const char* path) { return world().FindByPath(path)->activeInHierarchy(); }
};

TEST_F(CityTrailerTest, TheTruckStartsEmptyAndEachTypeShowsItsLoadWheelsAndBalance) {
    EXPECT_FALSE(set->Trailer->activeSelf()) << "no job, no trailer";
    set->TrailerOn();
    struct Row {
        int type;
        const char* load;
        bool firstWheelSet;
    } rows[] = {{0, "Load0", true}, {1, "Load1", false}, {2, "Load2", false}, {3, "Load3", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        set->GetTrailer(row.type);
        for (const char* load : {"Load0", "Load1", "Load2", "Load3"})
            EXPECT_EQ(Shown((std::string("Truck/Trailer/Look/Loads/") + load).c_str()), load == std::string(row.load));
        EXPECT_EQ(Shown("Truck/Trailer/Wheels1"), row.firstWheelSet);
        EXPECT_EQ(Shown("Truck/Trailer/Look/Models1"), row.firstWheelSet);
        EXPECT_EQ(Shown("Truck/Trailer/Wheels2"), !row.firstWheelSet);
        EXPECT_EQ(Shown("Truck/Trailer/Look/Models2"), !row.firstWheelSet);
        EXPECT_EQ(trailer->COM.get(), (row.firstWheelSet ? set->Com1 : set->Com2).get());
    }
}

class FreeModeTrailerTest : public CityTrailerTest {
protected:
    FreeModeTrailerTest() { freeMode = true; }
};

TEST_F(FreeModeTrailerTest, AFreeModeTruckDrivesWithItsTrailerFromTheStart) {
    EXPECT_TRUE(set->Trailer->activeSelf());
    EXPECT_TRUE(Shown("Truck/Trailer/Look/Loads/Load0"));
    EXPECT_EQ(trailer->COM.get(), set->Com1.get());
}

TEST_F(CityTrailerTest, TheChaseViewStandsBackWhileTheTrailerIsShown) {
    ChaseCamera& chase = *hub->CarSelect;
    const float distance = chase.distance, height = chase.height;
    hub->TrailerSet(1);
    EXPECT_FLOAT_EQ(chase.distance, distance + trailer->cameraPullBack);
    EXPECT_FLOAT_EQ(chase.height, height + trailer->cameraRaise);
    set->TrailerOff();
    EXPECT_FLOAT_EQ(chase.distance, distance);
    EXPECT_FLOAT_EQ(chase.height, height);
}

TEST_F(CityTrailerTest, ResettingTheTrailerTurnsItStraightAboutItsKingPin) {
    hub->TrailerSet(0);
    Seconds(1.0f);
    eng::Transform& body = *set->Trailer->transform();
    const auto* hitch = body.GetComponent<eng::HitchJoint>();
    const glm::vec3 pin = body.TransformPoint(hitch->anchor);
    // Swung 30 degrees about the pin, then reset to the truck's heading.
    const glm::quat swing = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    body.SetRotation(swing * body.rotation());
    body.SetPosition(pin + swing * (body.position() - pin));
    set->TrailerReset = hub->playerIns->transform();
    set->ResetTrailerTransform();
    EXPECT_LT(glm::distance(body.TransformPoint(hitch->anchor), pin), 1e-3f);
    EXPECT_GT(glm::dot(body.forward(), hub->playerIns->transform()->forward()), 0.9999f);
    Seconds(1.0f);
    EXPECT_LT(glm::length(set->Trailer->GetComponent<eng::Rigidbody>()->angularVelocity()), 0.1f) << "no jolt";
}

TEST_F(CityTrailerTest, TrailerButtonsCycleThroughTheFiveTypesBothWays) {
    struct Row {
        int from;
        bool next;
        int to;
    } rows[] = {{0, true, 1}, {3, true, 4}, {4, true, 0}, {4, false, 3}, {1, false, 0}, {0, false, 4}};
    for (const Row& row : rows) {
        hub->CurrentTrailer = row.from;
        row.next ? hub->TrailerNext() : hub->TrailerPre();
        EXPECT_EQ(hub->CurrentTrailer, row.to) << row.from << (row.next ? " next" : " previous");
        EXPECT_EQ(set->CurrentTrailer, row.to);
    }
}

TEST_F(CityTrailerTest, WheelModelsSitOnTheGroundTurnWithTheirWheelsAndHangInTheAir) {
    hub->TrailerSet(0);
    car->gasInput = 1.0f;
    Seconds(3.0f);
    for (size_t i = 0; i < 4; ++i) {
        const eng::WheelCollider& wheel = *trailer->wheelColliders[i];
        EXPECT_NEAR(trailer->wheelTransforms[i]->position().y, wheel.radius, 0.03f) << "on the road, wheel " << i;
        EXPECT_GT(wheel.rpm(), 10.0f);
        EXPECT_GT(wheel.motorTorque, 0.0f);
        EXPECT_LE(wheel.motorTorque, 1.0f) << "a token torque only";
    }
    EXPECT_NE(trailer->rotationValues[0], 0.0f) << "the model has turned";

    // Hidden and shown again, the wheels keep their angles and go on turning.
    set->TrailerOff();
    const float angle = trailer->rotationValues[0];
    Seconds(0.5f);
    EXPECT_EQ(trailer->rotationValues[0], angle);
    set->TrailerOn();
    Seconds(0.5f);
    EXPECT_NE(trailer->rotationValues[0], angle);

    // Lifted clear of the road, each model hangs at full travel below its mount.
    hub->PlayerRB->SetPosition(hub->PlayerRB->position() + glm::vec3(0, 30, 0));
    trailer->WheelAlignment();
    const eng::WheelCollider& wheel = *trailer->wheelColliders[0];
    const glm::vec3 mount = wheel.transform()->TransformPoint(wheel.center);
    EXPECT_NEAR(glm::distance(trailer->wheelTransforms[0]->position(), mount), wheel.suspensionDistance, 1e-3f);
}

TEST_F(CityTrailerTest, TokenTorqueFollowsThePedalAndTheGearChoice) {
    hub->TrailerSet(0);
    Seconds(0.1f);  // the trailer has started and found its truck
    struct Row {
        bool reverse;
        float gas, brake, torque;
    } rows[] = {{false, 0.7f, 0.0f, 0.7f}, {false, 0.0f, 0.8f, 0.0f}, {true, 0.0f, 0.8f, -0.8f}, {true, 0.7f, 0.0f, 0.0f}};
    for (const Row& row : rows) {
        hub->GBI->SetActive(row.reverse);
        hub->GFI->SetActive(!row.reverse);
        car->gasInput = row.gas;
        car->brakeInput = row.brake;
        trailer->FixedUpdate();
        EXPECT_FLOAT_EQ(trailer->wheelColliders[0]->motorTorque, row.torque) << (row.reverse ? "reverse" : "forward");
    }
}

// What the job flow does on acceptance: the city's parked trailer takes the job's type and shows.
TEST_F(CityTrailerTest, BackingIntoTheJobsParkedTrailerCouplesItAfterAHalfSecondHold) {
    NewGameManager& jobs = *NewGameManager::instance;
    jobs._currentCityNo = 0;
    jobs._currMissionIndex = 2;
    const int type = jobs.CurrentMission()->_trailerIndex;
    ASSERT_NE(type, 0) << "a job with its own trailer type";
    hub->ActiveOnMissionTrailer();
    eng::GameObject* parked = hub->PlayerTrailer[0]->gameObject();
    parked->SetActive(true);
    auto* coupler = parked->transform()->Find("Coupler")->GetComponent<SelectTrailerTriggerScript>();

    // A body that is not the truck's cab only tells the volume the type.
    eng::GameObject* crate = eng::GameObject::Create("Crate");
    crate->transform()->SetPosition(coupler->transform()->position());
    crate->AddComponent<eng::BoxCollider>()->size = glm::vec3(0.5f);
    crate->AddComponent<eng::Rigidbody>()->SetMass(20.0f);
    Seconds(0.1f);
    EXPECT_EQ(coupler->Number, type);
    EXPECT_TRUE(parked->activeSelf());
    world().DestroyNow(crate);

    // The truck has pulled up ahead of the trailer, in line with it, 10 m short of where it
    // stands hitched (6.5 m ahead of the trailer), and backs up on the pedal.
    const eng::Transform& stand = *parked->transform();
    hub->PlayerRB->SetPosition(stand.TransformPoint({0.0f, 0.05f, 16.5f}));
    hub->PlayerRB->SetRotation(stand.rotation());
    Seconds(1.0f);
    hub->GBI->SetActive(true);
    car->brakeInput = 0.5f;
    ASSERT_TRUE(RunUntil([&] { return !parked->activeSelf(); }, 15.0f)) << "never coupled";
    EXPECT_TRUE(set->Trailer->activeSelf());
    EXPECT_EQ(hub->CurrentTrailer, type);
    EXPECT_EQ(set->CurrentTrailer, type);
    EXPECT_TRUE(hub->PlayerRB->isKinematic()) << "held still while coupling";
    const glm::vec3 heldAt = hub->PlayerRB->position();
    Seconds(0.45f);
    EXPECT_TRUE(hub->PlayerRB->isKinematic());
    EXPECT_EQ(hub->PlayerRB->position(), heldAt);
    Seconds(0.1f);
    EXPECT_FALSE(hub->PlayerRB->isKinematic()) << "let go after 0.5 s";

    // Driving off, the truck pulls the trailer from its king pin.
    car->brakeInput = 0.0f;
    hub->GBI->SetActive(false);
    car->gasInput = 1.0f;
    Seconds(5.0f);
    EXPECT_GT(glm::dot(hub->PlayerRB->position() - heldAt, stand.forward()), 10.0f);
    const eng::Transform& body = *set->Trailer->transform();
    EXPECT_LT(glm::dot(body.position() - hub->PlayerRB->position(), hub->playerIns->transform()->forward()), -5.0f)
        << "the trailer rides behind";
    EXPECT_GT(body.up().y, 0.99f);
}

}  // namespace
}  // namespace game::test
