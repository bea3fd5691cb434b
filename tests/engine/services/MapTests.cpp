// The minimap package: where world points land on the map, the paced follow and icon loops,
// items leaving the map, and the full-screen switch of the map's panel.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapItem.h"
#include "engine/services/MapPanel.h"
#include "engine/services/MapView.h"
#include "engine/services/ServicesTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

namespace eng {
namespace {

// Checks the map from its arithmetic up to its panel. MapFrame turns ground points, world x and z,
// into pixels and is tested with plain numbers. MapView and MapItem are then run in a World whose
// frames drive their timed loops, with the intervals supplied by the fixture. The last test taps a
// MapPanel and watches its RectTransform. Pacing, the list of items and the full-screen flag are
// static, so they have to be put back for the tests that follow.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(glm::vec2 a, glm::vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// Headings run clockwise from north in degrees. A point 10 m east at 2 pixels a metre lies 20
// pixels from the centre: with heading 0 that is right, (70, 50), and with heading 90 it is up,
// (50, 30), because a smaller y is higher.
TEST(MapFrameTest, TheTargetsHeadingPointsUpAndNorthStaysMarked) {
    struct Case {
        const char* what;
        float heading;    // the direction drawn up
        glm::vec2 world;  // 10 m from the centre
        glm::vec2 screen;
    };
    // Centre (100, 200) at pixel (50, 50), 2 pixels a metre; screen y grows down.
    const Case cases[] = {
        {"north up: a point north is above", 0, {100, 210}, {50, 30}},
        {"north up: a point east is right", 0, {110, 200}, {70, 50}},
        {"facing east: a point east is above", 90, {110, 200}, {50, 30}},
        {"facing east: a point north is left", 90, {100, 210}, {30, 50}},
        {"facing south: a point north is below", 180, {100, 210}, {50, 70}},
    };
    for (const Case& c : cases) {
        MapFrame frame{{100, 200}, c.heading, 2.0f, {50, 50}};
        ExpectNear(frame.ToScreen(c.world), c.screen, c.what);
        // Whatever the heading, its own direction must come out as straight up, which is -1 in y.
        ExpectNear(frame.ScreenDirection(c.heading), {0, -1}, c.what);
    }
    MapFrame facingEast{{0, 0}, 90, 1, {0, 0}};
    ExpectNear(facingEast.ScreenDirection(0), {-1, 0}, "the compass points north: left when facing east");
    // World directions have x as east and z as north, so +x gives 90 and -z gives 180.
    EXPECT_NEAR(HeadingOf({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(HeadingOf({0, 0, -1}), 180.0f, 1e-4f);
}

TEST(MapFrameTest, TheFullScreenMapHoldsTheWholePlanNorthUp) {
    World world;
    auto* map = GameObject::Create("Map")->AddComponent<MapView>();
    MapPlan plan;
    // The roads span 2000 m by 1000 m, so width decides the scale: 400 / 2000 is 0.2 pixels a
    // metre. The height then takes 200 pixels and is centred, leaving 100 above and below, which
    // puts y -500 at pixel 300 and y 500 at pixel 100.
    plan.roads = {{{-1000, -500}, {1000, -500}}, {{0, -500}, {0, 500}}};
    map->SetPlan(plan);
    map->fullScreenPadding = 0;
    // A heading other than 0 is needed to show that the full-screen frame ignores it while the
    // small one uses it.
    map->targetHeading = 45;
    const Rect screen{0, 0, 400, 400};
    const MapFrame frame = map->FrameFor(screen, true);
    EXPECT_EQ(frame.heading, 0.0f);
    ExpectNear(frame.ToScreen({-1000, -500}), {0, 300}, "the plan's west end on the left edge");
    ExpectNear(frame.ToScreen({1000, 500}), {400, 100}, "its north-east corner on the right edge");
    EXPECT_EQ(map->FrameFor(screen, false).heading, 45.0f) << "the small map turns with the target";
}

class MapLoopTest : public ::testing::Test {
protected:
    MapLoopTest() {
        static const bool registered = [] {
            RegisterUITypes(TypeRegistry::Get());
            RegisterServicesTypes(TypeRegistry::Get());
            return true;
        }();
        (void)registered;
        // The loops get functions, not numbers, so a test can change an interval while they run.
        // The lambdas capture nothing and can do so because follow and icons are static.
        MapView::pacing = {[] { return follow; }, [] { return icons; }};
    }
    ~MapLoopTest() override { MapView::pacing = {}; }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Frame(kFrame);
    }

    // Static values keep what the last test wrote, so a test that depends on an interval sets it
    // first.
    static inline float follow = 0.1f, icons = 0.5f;
    World world;
};

TEST_F(MapLoopTest, TheMapWaitsFrameByFrameForATargetThenFollowsItEveryFollowInterval) {
    follow = 0.1f;
    auto* map = GameObject::Create("Map")->AddComponent<MapView>();
    GameObject* truck = GameObject::Create("Truck");
    truck->transform()->SetPosition({30, 0, -40});
    Seconds(0.5f);
    EXPECT_FALSE(map->hasTarget);
    EXPECT_EQ(map->followPasses, 0);

    map->m_Target = truck;
    world.Frame(kFrame);
    EXPECT_EQ(map->followPasses, 1) << "taken up in the next frame";
    ExpectNear(map->targetPosition, {30, -40}, "the target's place on the ground");
    Seconds(1.0f);
    // The first pass plus one each 0.1 s makes 11. One either way is allowed because a wait can
    // end only on a whole frame.
    EXPECT_NEAR(map->followPasses, 11, 1);
    follow = 0.05f;  // read afresh at every wait: twice the rate from the next pass on
    const int before = map->followPasses;
    Seconds(1.0f);
    EXPECT_NEAR(map->followPasses - before, 20, 1);

    // A quarter turn about the y axis swings the forward direction from +z to +x, from north to
    // east.
    truck->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Seconds(0.1f);
    EXPECT_NEAR(map->targetHeading, 90.0f, 1e-3f) << "turned to face east";
}

TEST_F(MapLoopTest, AnItemsIconFollowsItsObjectEveryIconIntervalAndLeavesTheMapAtOnce) {
    icons = 0.5f;
    GameObject* point = GameObject::Create("DropPoint");
    point->transform()->SetPosition({5, 0, 7});
    auto* item = point->AddComponent<MapItem>();
    world.Frame(kFrame);
    ASSERT_EQ(MapItem::OnMap().size(), 1u);
    ExpectNear(item->position, {5, 7}, "placed at start");
    point->transform()->SetPosition({8, 0, 7});
    // A quarter second is inside the 0.5 s wait. The further 0.3 s brings the total to 0.55 s,
    // just past the next pass.
    Seconds(0.25f);
    ExpectNear(item->position, {5, 7}, "not moved between passes");
    Seconds(0.3f);
    ExpectNear(item->position, {8, 7}, "moved at the next pass");

    // A marker switched off leaves the map; switched on again its loop takes up again.
    point->SetActive(false);
    // Checked without running a frame: leaving the map must not wait for the icon loop.
    EXPECT_TRUE(MapItem::OnMap().empty());
    point->transform()->SetPosition({1, 0, 1});
    point->SetActive(true);
    Seconds(0.6f);
    ExpectNear(item->position, {1, 1}, "placed again after being switched back on");

    // Removal has two stages: the item leaves the static list at once, so nothing draws it any
    // more, while the component stays valid until the frame ends.
    item->DestroyItem();
    EXPECT_TRUE(MapItem::OnMap().empty()) << "gone from the map before the frame ends";
    EXPECT_TRUE(point->GetComponent<MapItem>()) << "the component itself goes at the frame's end";
    world.Frame(kFrame);
    EXPECT_FALSE(point->GetComponent<MapItem>());
}

TEST_F(MapLoopTest, ATapFillsTheScreenAndASecondPutsThePanelBackExactly) {
    // This system is local and dies before the fixture's world, which is why it is removed by hand
    // at the end of the test.
    UISystem ui(world);
    world.AddSystem(&ui);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panelObject = GameObject::Create("MiniMap", canvas->transform());
    auto* panel = panelObject->AddComponent<RectTransform>();
    // Anchored and pivoted at one corner, unlike the centred full-screen layout, so a switch back
    // that missed any of these values would show.
    panel->anchorMin = panel->anchorMax = panel->pivot = {1, 1};
    panel->anchoredPosition = {-20, -20};
    panel->sizeDelta = {240, 170};
    GameObject* drawing = GameObject::Create("Map", panelObject->transform());
    drawing->AddComponent<RectTransform>();
    auto* map = drawing->AddComponent<MapPanel>();
    map->panel = panel;
    map->fullScreenMargin = 16;
    GameObject::Create("Rig")->AddComponent<MapView>();
    world.Frame(kFrame);

    map->Tap();
    EXPECT_TRUE(MapView::isFullScreen);
    ExpectNear(panel->pivot, {0.5f, 0.5f}, "centred");
    ExpectNear(panel->anchoredPosition, {0, 0}, "centred");
    // The margin of 16 comes off both sides of the 1280 x 720 screen, giving 1248 x 688.
    ExpectNear(panel->sizeDelta, {1280 - 32, 720 - 32}, "the screen less the margins");
    // The panel is already full screen here, so its size must be worked out again in a later frame
    // and not only at the tap.
    ui.SetScreenSize({1440, 720});
    world.Frame(kFrame);
    ExpectNear(panel->sizeDelta, {1440 - 32, 720 - 32}, "kept to a wider screen");

    map->Tap();
    EXPECT_FALSE(MapView::isFullScreen);
    // Compared exactly, where the checks above allow a tolerance: the panel must return to the
    // very values it had before the first tap.
    EXPECT_EQ(panel->pivot, glm::vec2(1, 1));
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(-20, -20));
    EXPECT_EQ(panel->sizeDelta, glm::vec2(240, 170));
    world.RemoveSystem(&ui);
}

}  // namespace
}  // namespace eng
