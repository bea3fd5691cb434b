// The test truck with its trailer hitched (content/prefabs/trailer/Trailer.json) in the
// TestGround scene, driven by its pedals and steering as a player would: round a turn, back in
// line, and backwards. The trailer must stay on its king pin, upright and steady, and follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/HitchJoint.h"
#include "game/vehicle/DRVTruckTrailer.h"
#include "game/vehicle/TrailerManager.h"
#include "tests/game/vehicle/TestGroundFixture.h"

namespace game::test {
namespace {

// The test truck's fifth wheel, in the truck's frame (m).
constexpr glm::vec3 kFifthWheel{0.0f, 2.2f, -2.0f};

// What the trailer did over a stretch of driving.
struct Watch {
    float pinGap = 0.0f;           // m, king pin from the fifth wheel, at most
    float lowestUp = 1.0f;         // the trailer's up axis, vertical part, at least
    float articulation = 0.0f;     // degrees, trailer heading from the truck's, at most
    float spin = 0.0f;             // rad/s, the trailer's angular speed, at most
    float lastArticulation = 0.0f;  // degrees, signed, at the end
};

class TrailerDrivingTest : public TestGroundTest {
protected:
    TrailerManager* set = nullptr;
    eng::GameObject* trailer = nullptr;
    eng::Rigidbody* trailerBody = nullptr;
    eng::HitchJoint* hitch = nullptr;

    void Hitch(int type) {
        // Out on the open ground, clear of the slope.
        body->SetPosition(body->position() + glm::vec3(50.0f, 0.0f, 400.0f));
        set = car->GetComponent<TrailerManager>();
        ASSERT_TRUE(set && set->Trailer);
        trailer = set->Trailer.get();
        set->GetTrailer(type);
        set->TrailerOn();
        trailerBody = trailer->GetComponent<eng::Rigidbody>();
        hitch = trailer->GetComponent<eng::HitchJoint>();
        ASSERT_TRUE(trailerBody && hitch);
        Seconds(2.0f);  // settle on the springs
    }

    float Articulation() const {
        const glm::vec3 truckForward = car->transform()->forward();
        const glm::vec3 trailerForward = trailer->transform()->forward();
        const float cross = truckForward.z * trailerForward.x - truckForward.x * trailerForward.z;
        const float dot = truckForward.x * trailerForward.x + truckForward.z * trailerForward.z;
        return glm::degrees(std::atan2(cross, dot));
    }

    // Drives for `seconds` with the given pedals and steering, watching the trailer.
    Watch Drive(float seconds, float gas, float brake, float steer) {
        car->gasInput = gas;
        car->brakeInput = brake;
        car->steerInput = steer;
        Watch w;
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
            world.Frame(kFrame);
            const glm::vec3 pin = trailer->transform()->TransformPoint(hitch->anchor);
            const glm::vec3 seat = car->transform()->TransformPoint(kFifthWheel);
            w.pinGap = std::max(w.pinGap, glm::length(pin - seat));
            w.lowestUp = std::min(w.lowestUp, trailer->transform()->up().y);
            w.lastArticulation = Articulation();
            w.articulation = std::max(w.articulation, std::fabs(w.lastArticulation));
            w.spin = std::max(w.spin, glm::length(trailerBody->angularVelocity()));
        }
        return w;
    }

    // Held on the service brake until the truck stands.
    void StopTruck() {
        car->gasInput = 0.0f;
        car->steerInput = 0.0f;
        car->brakeInput = 1.0f;
        RunUntil([&] { return ForwardVelocity() < 0.5f; }, 20.0f);
        car->brakeInput = 0.0f;
        Seconds(1.0f);
    }

    template <class Done>
    void RunUntil(Done done, float limit) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n && !done(); ++i) world.Frame(kFrame);
    }
};

// Each trailer type rolls on its own wheel set (two axles for type 0, three for the others).
class TrailerTypeDriving : public TrailerDrivingTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrailerTypeDriving, FollowsRoundATurnAndBackInLine) {
    Hitch(GetParam());
    Watch pull = Drive(8.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_GT(car->speed, 25.0f) << "the truck pulls its trailer up to town speed";
    EXPECT_LT(pull.articulation, 1.0f) << "pulled straight, it runs straight";

    Watch turn = Drive(6.0f, 0.6f, 0.0f, -0.6f);  // a left turn of about 25 m radius
    EXPECT_GT(turn.articulation, 10.0f) << "it swings out behind the truck in the turn";
    EXPECT_LT(turn.articulation, 60.0f);

    Watch straighten = Drive(6.0f, 0.6f, 0.0f, 0.0f);
    EXPECT_LT(std::fabs(straighten.lastArticulation), 3.0f) << "back in line after the turn";

    for (const Watch& w : {pull, turn, straighten}) {
        EXPECT_LT(w.pinGap, 0.05f) << "the king pin stays on the fifth wheel";
        EXPECT_GT(w.lowestUp, 0.95f) << "no roll-over";
        EXPECT_LT(w.spin, 1.0f) << "no jitter: it turns no faster than the truck does";
    }
}

TEST_P(TrailerTypeDriving, ReversesStraightAndSwingsSteadilyWhenSteered) {
    Hitch(GetParam());
    Drive(4.0f, 1.0f, 0.0f, 0.0f);
    StopTruck();
    const glm::vec3 stopped = body->position();

    // The brake pedal of a standing truck drives it backwards.
    Watch back = Drive(6.0f, 0.0f, 0.6f, 0.0f);
    EXPECT_TRUE(car->reversing);
    EXPECT_LT(glm::dot(body->position() - stopped, car->transform()->forward()), -5.0f) << "it backed up";
    EXPECT_LT(back.articulation, 3.0f) << "backed straight, the trailer stays in line";

    // Steering while backing pushes the trailer's tail the other way: slowly, without a jump.
    Watch swing = Drive(1.5f, 0.0f, 0.6f, 0.2f);
    EXPECT_GT(swing.articulation, 2.0f);
    EXPECT_LT(swing.articulation, 30.0f);

    for (const Watch& w : {back, swing}) {
        EXPECT_LT(w.pinGap, 0.05f);
        EXPECT_GT(w.lowestUp, 0.95f);
        EXPECT_LT(w.spin, 1.0f);
    }
}

TEST_P(TrailerTypeDriving, BackedOnFullLockItJackknifesAtTheHitchLimitAndPullsOutStraight) {
    Hitch(GetParam());
    Drive(4.0f, 1.0f, 0.0f, 0.0f);
    StopTruck();
    // The hitch stops the fold at 75 degrees (the trailer's HitchJoint.angularLimit), short of
    // the trailer swinging through the truck.
    Watch fold = Drive(8.0f, 0.0f, 0.6f, 1.0f);
    EXPECT_GT(fold.articulation, 70.0f);
    EXPECT_LT(fold.articulation, 77.0f);
    EXPECT_LT(fold.pinGap, 0.05f);
    EXPECT_GT(fold.lowestUp, 0.85f) << "it leans as its tyres scrub, and stays on them";
    EXPECT_LT(fold.spin, 1.5f);

    Watch out = Drive(12.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_LT(std::fabs(out.lastArticulation), 5.0f) << "pulled forward, it comes back in line";
    EXPECT_GT(out.lowestUp, 0.85f);
}

INSTANTIATE_TEST_SUITE_P(Types, TrailerTypeDriving, ::testing::Values(0, 1));

}  // namespace
}  // namespace game::test
