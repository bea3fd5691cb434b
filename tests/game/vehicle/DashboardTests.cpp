// The round dials: a needle's range spreads over the dial's sweep, and the faces are shown
// exactly while the dashboard's speed gauge is (the inside view hides both); the cab's own
// needles turn clockwise, as the driver sees them, from low left to low right.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/vehicle/DRVCabNeedle.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/DRVDashboard.h"

namespace game::test {
namespace {

TEST(DRVDashboard, SpreadsTheNeedleRangeOverTheDial) {
    const struct {
        float angle, minimum, maximum, dial;
    } cases[] = {
        {-25.0f, -25.0f, 155.0f, -120.0f},  // speed needle at rest
        {155.0f, -25.0f, 155.0f, 120.0f},   // at top speed
        {65.0f, -25.0f, 155.0f, 0.0f},      // half way: straight up
        {200.0f, -25.0f, 155.0f, 120.0f},   // past the range: pinned
        {90.0f, 20.0f, 160.0f, 0.0f},       // rev counter half way
        {10.0f, 20.0f, 20.0f, -120.0f},     // an empty range stays at rest
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DRVDashboard::DialAngle(c.angle, c.minimum, c.maximum), c.dial)
            << c.angle << " in " << c.minimum << ".." << c.maximum;
}

TEST(DRVDashboard, ItsFacesFollowTheSpeedGauge) {
    eng::World world;
    eng::GameObject* gauge = eng::GameObject::Create("Meter1");
    eng::GameObject* dials = eng::GameObject::Create("Dials");
    eng::GameObject* face = eng::GameObject::Create("SpeedDial", dials->transform());
    auto* dashboard = dials->AddComponent<DRVDashboard>();
    dashboard->shownWith = gauge;
    const bool states[] = {true, false, false, true};
    for (bool shown : states) {
        gauge->SetActive(shown);
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(face->activeSelf(), shown);
        EXPECT_EQ(dashboard->shown(), shown);
    }
}

TEST(DRVCabNeedle, TurnsClockwiseForTheDriverFromRestToTheTop) {
    eng::World world;
    eng::GameObject* truck = eng::GameObject::Create("Truck");
    auto* car = truck->AddComponent<DRVCarControllerV2>();
    car->SetEnabled(false);  // only its read-outs are used
    car->maxspeed = 100.0f;
    eng::GameObject* pivot = eng::GameObject::Create("Needle", truck->transform());
    pivot->AddComponent<DRVCabNeedle>()->gauge = CabGauge::Speed;
    const struct {
        float speed;
        float x, y;  // where the needle points on the face, seen from the driver's seat
    } cases[] = {
        {0.0f, -0.866f, -0.5f},   // low left
        {50.0f, 0.0f, 1.0f},      // straight up
        {100.0f, 0.866f, -0.5f},  // low right
    };
    for (const auto& c : cases) {
        car->speed = c.speed;
        world.Frame(1.0f / 60.0f);
        const glm::vec3 points = pivot->transform()->up();
        EXPECT_NEAR(points.x, c.x, 1e-3f) << c.speed;
        EXPECT_NEAR(points.y, c.y, 1e-3f) << c.speed;
    }
}

}  // namespace
}  // namespace game::test
