// The AI driver on the test truck: the obstacle rays' steering, braking for the player's truck
// and for vehicles ahead, brake zones, the route's laps, the stuck check, and the distance
// activation.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/AIManager.h"
#include "game/vehicle/DRVAIBrakeZone.h"
#include "game/vehicle/DRVAICarController.h"
#include "game/vehicle/DRVAIWaypointsContainer.h"
#include "tests/game/vehicle/TruckFixture.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

// The truck world with an AI driver on its truck and a route that starts out empty. Tests let
// frames run for the start-up, then often call FixedRaycasts or Navigation directly, so that the
// result of a single pass can be read before the car moves on.
class AIWorld : public TruckWorld {
public:
    DRVAICarController* ai = nullptr;
    DRVAIWaypointsContainer* route = nullptr;

    AIWorld() {
        route = eng::GameObject::Create("Route")->AddComponent<DRVAIWaypointsContainer>();
        ai = truck->AddComponent<DRVAICarController>();
        // Has to be set before the first frame, because the start-up takes it over into
        // waypointsContainer.
        ai->MywaypointsContainer = route;
    }

    // Adds to the end of the route, so the order of the calls is the order in which the driver
    // takes the waypoints.
    eng::Transform* Waypoint(glm::vec3 at) {
        eng::GameObject* w = eng::GameObject::Create("Waypoint", route->transform());
        w->transform()->SetPosition(at);
        route->waypoints.emplace_back(w->transform());
        return w->transform();
    }

    // A box standing on the ground: its face nearest the truck `ahead` metres along the ray
    // `angle` degrees right of straight ahead, from the truck's centre.
    eng::GameObject* Box(const char* name, float angle, float ahead,
                         glm::vec3 size = {0.5f, 3, 0.2f}) {
        // The angle runs from +z towards +x, hence the sine for x and the cosine for z. At 7
        // degrees and 10 m the face is at x 1.22 and z 9.93.
        const float a = glm::radians(angle);
        const glm::vec3 face{ahead * std::sin(a), size.y * 0.5f, ahead * std::cos(a)};
        eng::GameObject* o = eng::GameObject::Create(name);
        // The position is the box's centre, so it is moved half the depth further away. At a depth
        // of 0.2 that is 0.1 m, which leaves the near face on the computed point.
        o->transform()->SetPosition(face + glm::vec3(0, 0, size.z * 0.5f));
        o->AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
};

TEST(AIDriver, StartSetsTheCarUpAndMakesItsNavigator) {
    AIWorld w;
    // The start-up copies this into currentWaypoint even though the route has no waypoints yet.
    w.ai->StartWaypoint = 2;
    w.Frames(1);
    EXPECT_EQ(w.ai->carController.get(), w.car);
    EXPECT_TRUE(w.car->AIController);
    EXPECT_FALSE(w.car->canEngineStall);
    EXPECT_TRUE(w.car->autoReverse);
    EXPECT_EQ(w.ai->currentWaypoint, 2);
    EXPECT_EQ(w.ai->waypointsContainer.get(), w.route);
    ASSERT_TRUE(w.ai->navigatorObject);
    EXPECT_EQ(w.ai->navigatorObject->name(), "Navigator");
    // As a child of the truck the navigator moves along with it, so its place can be checked in
    // local coordinates.
    EXPECT_EQ(w.ai->navigatorObject->transform()->parent(), w.truck->transform());
    EXPECT_EQ(w.ai->navigator->avoidancePriority, 99);
    // The sensing pass puts the navigator at the front wheels' height and distance.
    w.Seconds(0.2f);
    EXPECT_NEAR(w.ai->navigatorObject->transform()->localPosition().z, 2.6f, 1e-3f);
    EXPECT_NEAR(w.ai->navigatorObject->transform()->localPosition().x, 0.0f, 1e-3f);
}

TEST(AIDriver, EachObstacleRaySteersAwayFromItsSideByHowNearTheObstacleIs) {
    struct Case {
        const char* what;
        float angle, distance;
        // Negative steers left, away from an obstacle on the right. The sizes fit 1 - d/20 in the
        // 7 degree rays (10 m gives 0.5, 5 m gives 0.75), half of that in the 25 degree rays (4 m
        // gives 0.4), and 1 - d/3 at the side (1.5 m gives 0.5).
        float newInputSteer;
        // True only for the correction of 0.75; one of exactly 0.5 still leaves the route in play.
        bool ignoreWaypoint;
    } cases[] = {
        {"ahead-right in the +7 degree ray, 10 m", 7, 10, -0.5f, false},
        {"ahead-left in the -7 degree ray, 5 m", -7, 5, 0.75f, true},
        {"right in the +25 degree ray, 10 m", 25, 10, -0.25f, false},
        {"left in the -25 degree ray, 4 m", -25, 4, 0.4f, false},
        {"beside, right, 1.5 m", 90, 1.5f, -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIWorld w;
        w.Frames(1);
        w.Box("Wall", c.angle, c.distance,
              c.angle == 90 ? glm::vec3{0.2f, 3, 0.5f} : glm::vec3{0.5f, 3, 0.2f});
        if (c.angle == 90) {  // a side wall's face is across the ray
            eng::GameObject* wall = eng::GameObject::Find("Wall");
            // This wall is 0.2 m thick along x, so a centre 0.1 m beyond the distance puts its
            // near face at 1.5 m.
            wall->transform()->SetPosition({c.distance + 0.1f, 1.5f, 0});
        }
        w.Frames(1);
        w.ai->FixedRaycasts();
        EXPECT_NEAR(w.ai->newInputSteer, c.newInputSteer, 0.02f);
        EXPECT_TRUE(w.ai->raycasting);
        EXPECT_EQ(w.ai->ignoreWaypointNow, c.ignoreWaypoint);
        // Adds up the hit flags of the six rays: a single narrow box must be seen by one ray and
        // no other.
        const int hits = w.ai->tightTurn + w.ai->tightTurn1 + w.ai->wideTurn + w.ai->wideTurn1 +
                         w.ai->sideTurn + w.ai->sideTurn1;
        EXPECT_EQ(hits, 1);
        // The route still steers while the correction is 0.5 or less (no mesh here: its input is
        // 0).
        w.Waypoint({0, 0, 100});
        // Whether the route is ignored or adds an input of 0, what remains is the correction from
        // the rays.
        w.ai->Navigation();
        EXPECT_NEAR(w.ai->steerInput, c.newInputSteer, 0.02f);
    }
}

TEST(AIDriver, BrakesWhileThePlayersTruckIsAheadAndForGoodOnceAFinishObjectWasSeen) {
    AIWorld w;
    w.Waypoint({0, 0, 500});
    w.Seconds(4);
    ASSERT_GT(w.ForwardVelocity(), 1.0f);
    eng::GameObject* truck = w.Box("Player", 0, 15, {5, 3, 0.2f});
    truck->SetTag("mainTruck");
    // Box measures from the world's origin, but the truck has driven for four seconds, so the
    // obstacle is placed again 15 m ahead of where the truck is now.
    truck->transform()->SetPosition(w.truck->transform()->position() + glm::vec3(0, 1.5f, 15));
    w.Frames(1);
    w.ai->FixedRaycasts();
    EXPECT_TRUE(w.ai->BrakeTurn);
    // The brake is given the same value as the throttle input, not a fixed strength.
    EXPECT_EQ(w.car->brakeInput, w.ai->motorInput);

    eng::Destroy(truck);
    w.Frames(1);
    w.ai->FixedRaycasts();
    // Once the player's truck is gone, the next pass releases the brake.
    EXPECT_FALSE(w.ai->BrakeTurn);

    eng::GameObject* end = w.Box("End", 0, 15, {5, 3, 0.2f});
    end->SetTag("Finish");
    end->transform()->SetPosition(w.truck->transform()->position() + glm::vec3(0, 1.5f, 15));
    w.Frames(1);
    w.ai->FixedRaycasts();
    eng::Destroy(end);
    w.Frames(1);
    w.ai->FixedRaycasts();
    // The Finish object is gone as well, yet the brake stays on: one sighting is enough for good,
    // unlike with the player's truck.
    EXPECT_TRUE(w.ai->BrakeTurn);
}

TEST(AIDriver, StopsBehindAVehicleStandingAheadInsteadOfRunningIntoIt) {
    AIWorld w;
    w.Waypoint({0, 0, 1000});
    // A parked car of the same kind 60 m up the road.
    eng::GameObject* parked = eng::GameObject::Create("Parked");
    parked->transform()->SetPosition({0, 0.05f, 60});
    auto* body = parked->AddComponent<eng::Rigidbody>();
    body->SetMass(8000);
    parked->AddComponent<eng::BoxCollider>()->size = {2.4f, 3, 7.5f};
    parked->AddComponent<DRVCarControllerV2>()->runEngineAtAwake = false;
    // A kinematic body is not moved by forces or contacts, so the parked car stays at 60 m and the
    // gap below can be worked out from that.
    body->SetIsKinematic(true);

    // The speed alone would not do, because the truck also stands still at the start. The wait
    // ends only when it is slow with a vehicle sensed ahead.
    bool stopped = w.RunUntil([&] { return w.ai->vehicleAhead > 0.0f && w.car->speed < 1.0f; }, 30);
    ASSERT_TRUE(stopped);
    // Measures from bumper to bumper, with 3.75 m as half the length of either vehicle. The parked
    // car's rear is at 56.25 m, so a truck stopped at z 46 has its front at 49.75 and a gap of 6.5
    // m.
    const float gap = 60.0f - 3.75f - (w.truck->transform()->position().z + 3.75f);
    EXPECT_GT(gap, 0.5f);
    EXPECT_LT(gap, 12.0f);
}

TEST(AIDriver, ABrakeZoneOf50EnteredAt75BrakesHalfWithNoThrottle) {
    AIWorld w;
    w.Waypoint({0, 0, 100});
    eng::GameObject* zone = eng::GameObject::Create("Zone");
    auto* volume = zone->AddComponent<eng::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {20, 5, 30};
    zone->AddComponent<DRVAIBrakeZone>();
    // The zone is centred on the truck's starting place, so the truck is inside without having to
    // drive there.
    w.Frames(3);
    ASSERT_TRUE(w.ai->inBrakeZone);
    EXPECT_EQ(w.ai->maximumSpeedInBrakeZone, 50.0f);

    // Speed is set by hand and Navigation called at once, so no frame can recompute it in between.
    w.car->speed = 75;
    w.car->changingGear = false;
    w.ai->Navigation();
    // The excess over the limit as a share of the limit: (75 - 50) / 50 = 0.5.
    EXPECT_FLOAT_EQ(w.ai->brakeInput, 0.5f);
    EXPECT_FLOAT_EQ(w.ai->motorInput, 0.0f);
    w.car->speed = 25;
    w.ai->Navigation();
    EXPECT_FLOAT_EQ(w.ai->brakeInput, 0.0f);
    // Below the limit the brake is off and the throttle fits the share still left: (50 - 25) / 50
    // = 0.5.
    EXPECT_FLOAT_EQ(w.ai->motorInput, 0.5f);

    // The body and all four wheels are in the zone; the car is out only when all have left.
    zone->transform()->SetPosition({0, 0, 200});
    w.Frames(3);
    EXPECT_FALSE(w.ai->inBrakeZone);
    EXPECT_EQ(w.ai->maximumSpeedInBrakeZone, 0.0f);
}

TEST(AIDriver, AOneWaypointRouteAimsAtItAndCountsALapEachPassWithinTheRadius) {
    AIWorld w;
    w.Waypoint({0, 0, 10});
    w.Frames(1);
    // The frame just run may already have counted passes, so the test compares with the counts
    // from here instead of with 0.
    const int lap = w.ai->lap;
    const int passed = w.ai->totalWaypointPassed;
    // The truck stays put between these calls, so each finds the waypoint within the radius. With
    // one waypoint the index wraps from 0 to 0, which counts as a lap every time.
    for (int i = 0; i < 3; ++i)
        w.ai->Navigation();
    EXPECT_EQ(w.ai->currentWaypoint, 0);
    EXPECT_EQ(w.ai->lap, lap + 3);
    EXPECT_EQ(w.ai->totalWaypointPassed, passed + 3);
}

// A bend's waypoints 3 m apart: every one within the pass radius is reached on the same pass,
// so that the car aims past them, not at one now beside it.
TEST(AIDriver, EveryWaypointWithinThePassRadiusIsReachedOnOnePass) {
    AIWorld w;
    for (float z : {3.0f, 6.0f, 9.0f, 30.0f}) w.Waypoint({0, 0, z});
    // Distances of 3, 6 and 9 m lie inside this radius and 30 m outside. The index therefore goes
    // from 0 to 3 in one call, with three waypoints passed and no lap, since the route's end is
    // not reached.
    w.ai->nextWaypointPassRadius = 10;
    w.Frames(1);
    // Set back because the first frame may already have moved the index on.
    w.ai->currentWaypoint = 0;
    const int passed = w.ai->totalWaypointPassed;
    const int lap = w.ai->lap;
    w.ai->Navigation();
    EXPECT_EQ(w.ai->currentWaypoint, 3);
    EXPECT_EQ(w.ai->totalWaypointPassed, passed + 3);
    EXPECT_EQ(w.ai->lap, lap);
}

// A waypoint behind the car, straight or to one side: it turns at full lock towards its side
// (the sideways part alone would be near nothing and send it on, away).
TEST(AIDriver, AWaypointBehindTurnsTheCarAtFullLockTowardsIt) {
    struct Case {
        const char* what;
        glm::vec3 waypoint;
        // The last row's value is about 1.5 * 0.033 = 0.05. The same 2 m sideways gives full lock
        // when the waypoint is behind, so there only the side matters, not the angle.
        float steer;
    } cases[] = {
        {"behind, a little right", {2, 0, -60}, 1.0f},
        {"behind, a little left", {-2, 0, -60}, -1.0f},
        {"ahead, a little right: the ordinary input", {2, 0, 60}, 1.5f * std::sin(std::atan2(2.0f, 60.0f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIWorld w;
        w.Waypoint(c.waypoint);
        w.Frames(1);
        w.ai->Navigation();
        EXPECT_NEAR(w.ai->steerInput, c.steer, 0.02f);
    }
}

// The rays look level: a car nose down as it brakes does not take the road ahead for a wall.
TEST(AIDriver, ACarPitchedNoseDownSeesNoObstacleInTheRoadAhead) {
    AIWorld w;
    w.Frames(1);
    // Three degrees nose down gives a forward y of -sin 3 = -0.052. A ray tilted that far would
    // drop about 1 m over 20 m and could meet the road.
    w.truck->transform()->SetRotation(eng::QuatFromEuler({3, 0, 0}));
    // Called straight after the turn, with no frame in which the suspension could level the truck.
    w.ai->FixedRaycasts();
    // Checked after the pass, to show that the truck itself is still pitched and was not levelled
    // for the rays.
    EXPECT_GT(w.truck->transform()->forward().y, -0.06f);
    EXPECT_LT(w.truck->transform()->forward().y, -0.04f);
    EXPECT_FALSE(w.ai->raycasting);
    EXPECT_EQ(w.ai->newInputSteer, 0.0f);
}

TEST(AIDriver, AMissingOrEmptyRouteIsReportedEveryPassAndTheOutputsKept) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "no container" : "no waypoints");
        AIWorld w;
        // Taken away before the first frame, since the start-up copies the reference. The other
        // case needs no change, as the route begins without waypoints.
        if (missing) w.ai->MywaypointsContainer = nullptr;
        w.Frames(1);
        // A marker value: if it is still there afterwards, the passes returned without writing the
        // steering.
        w.ai->steerInput = 0.3f;
        // Capturing begins after the frame, which may log the same message, so two calls must give
        // exactly two lines.
        eng::test::LogCapture log;
        w.ai->Navigation();
        w.ai->Navigation();
        EXPECT_EQ(log.lines.size(), 2u);
        EXPECT_TRUE(log.Contains(missing ? "Waypoints Container Couldn't Found!"
                                         : "Waypoints Container Doesn't Have Any Waypoints!"));
        EXPECT_EQ(w.ai->steerInput, 0.3f);
    }
}

TEST(AIDriver, StuckAgainstAWallFor4SecondsItBacksUpForAbout2AndDrivesOn) {
    AIWorld w;
    w.Waypoint({0, 0, 500});
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    // With 1 m of thickness the near face is at z 4, just 0.25 m from a truck front at 3.75, so
    // the truck is held almost from the start.
    wall->transform()->SetPosition({0, 2, 4.5f});
    wall->AddComponent<eng::BoxCollider>()->size = {20, 4, 1};
    ASSERT_TRUE(w.RunUntil([&] { return w.car->reversing; }, 10));
    const float backFrom = eng::Time::time();
    // The truck is blocked from the beginning, so the time on the clock is also the length of the
    // stuck wait.
    EXPECT_NEAR(backFrom, 4.0f, 0.2f);
    ASSERT_TRUE(w.RunUntil([&] { return !w.car->reversing; }, 5));
    EXPECT_NEAR(eng::Time::time() - backFrom, 2.0f, 0.2f);
    EXPECT_LT(w.truck->transform()->position().z, -0.5f);  // it did back away
}

TEST(AIManager, DrivesCarsNearThePlayerAndParksTheOnesFarAway) {
    AIWorld w;
    w.Waypoint({0, 0, 500});
    eng::GameObject* hub = eng::GameObject::Create("Hub");
    PlayManager* pm = hub->AddComponent<PlayManager>();
    auto* manager = w.truck->AddComponent<AIManager>();
    // The two positions tried below lie well on either side of this limit: about 1200 m and 50 m.
    manager->LimitDistance = 300;
    manager->speed = 42.5f;
    // Gets the car moving first, so that parking it has a speed to take away.
    w.Seconds(3);
    eng::GameObject* player = eng::GameObject::Create("Player");
    pm->PlayerRB = player->AddComponent<eng::Rigidbody>();
    pm->PlayerRB->SetIsKinematic(true);

    player->transform()->SetPosition({0, 0, 1200});
    manager->GetDistance();
    EXPECT_FALSE(w.car->enabled());
    EXPECT_FALSE(w.ai->enabled());
    for (const eng::WheelCollider* wheel : w.wheels) {
        // The switched-off components no longer drive the wheels, so the torque must be cleared
        // and the brake set at this moment, or the car would roll on.
        EXPECT_EQ(wheel->motorTorque, 0.0f);
        EXPECT_GT(wheel->brakeTorque, 0.0f);
    }
    // Searching backward from position 0 tests for a prefix, which leaves the distance itself
    // open. The speed of 42.5 appears as 42.
    EXPECT_EQ(manager->DistanceString.rfind("42 Km/h Distance = ", 0), 0u)
        << manager->DistanceString;
    w.Seconds(3);
    EXPECT_LT(std::abs(w.ForwardVelocity()), 0.5f);

    // Placed relative to the truck, which has moved away from the origin by now.
    player->transform()->SetPosition(w.truck->transform()->position() + glm::vec3(0, 0, 50));
    manager->GetDistance();
    EXPECT_TRUE(w.car->enabled());
    EXPECT_TRUE(w.ai->enabled());
    w.Seconds(3);
    // Speed after three more seconds shows that the parking brake was released too, not just the
    // components switched on.
    EXPECT_GT(w.ForwardVelocity(), 1.0f);
}

}  // namespace
}  // namespace game::test
