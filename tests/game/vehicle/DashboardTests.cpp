// The round dials: a needle's range spreads over the dial's sweep, and the faces are shown
// exactly while the dashboard's speed gauge is (the inside view hides both).
#include <gtest/gtest.h>

#include "engine/core/World.h"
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

}  // namespace
}  // namespace game::test
