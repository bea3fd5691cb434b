#include "UIFixture.h"

namespace eng::test {
namespace {

struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
};

// Four placements, each laid out on three screens.
const LayoutCase kCases[] = {
    {"centred 200x100", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
    {"top-right corner, 10 in", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
    {"stretched with a 20 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
    {"bottom band 80 high, 10 up", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}},
};

struct Screen {
    glm::vec2 size;
    Rect expected[4];  // per case, in screen pixels (top-left origin)
};

const Screen kScreens[] = {
    // Reference size: one canvas unit is one pixel.
    {{1280, 720},
     {{540, 310, 200, 100}, {1170, 10, 100, 50}, {20, 20, 1240, 680}, {0, 630, 1280, 80}}},
    // 1.5 pixels per unit, same aspect.
    {{1920, 1080},
     {{810, 465, 300, 150}, {1755, 15, 150, 75}, {30, 30, 1860, 1020}, {0, 945, 1920, 120}}},
    // Wider screen: the canvas is 1600 units wide, anchors follow the edges.
    {{2400, 1080},
     {{1050, 465, 300, 150}, {2235, 15, 150, 75}, {30, 30, 2340, 1020}, {0, 945, 2400, 120}}},
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class LayoutTest : public UIFixture {};

TEST_F(LayoutTest, AnchorsAndPivotPlaceWidgetsOnEveryScreenSize) {
    std::vector<RectTransform*> widgets;
    for (const LayoutCase& c : kCases)
        widgets.push_back(Widget(c.what, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
    for (const Screen& screen : kScreens) {
        ui.SetScreenSize(screen.size);
        ui.Layout();
        for (size_t i = 0; i < widgets.size(); ++i)
            ExpectRect(widgets[i]->screenRect(), screen.expected[i],
                       Str(kCases[i].what, " on ", screen.size.x, "x", screen.size.y));
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectAndScale) {
    // A 400x200 panel scaled 2x about its centre; a 50x50 child in its top-right corner.
    RectTransform* panel =
        Widget("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* corner =
        Widget("Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, panel->gameObject());
    // Without a RectTransform an object passes its parent's rectangle on.
    GameObject* group = GameObject::Create("Group", panel->transform());
    RectTransform* filler = Widget("Filler", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, group);
    panel->SetLocalScale({2, 2});
    ui.Layout();
    ExpectRect(panel->screenRect(), {240, 160, 800, 400}, "panel");
    ExpectRect(corner->screenRect(), {940, 160, 100, 100}, "corner");
    ExpectRect(filler->screenRect(), {240, 160, 800, 400}, "filler");
    ExpectRect(corner->rect(), {790, 410, 50, 50}, "corner in the panel's frame, before scale");
}

TEST_F(LayoutTest, InactiveObjectsAreNotLaidOutOrHit) {
    Button* button = MakeButton("Play");
    ui.Layout();
    EXPECT_EQ(ui.TargetAt(kCentre), button);
    button->gameObject()->SetActive(false);
    ui.Layout();
    EXPECT_TRUE(ui.nodes().empty());
    EXPECT_EQ(ui.TargetAt(kCentre), nullptr);
}

TEST_F(LayoutTest, AMinimisedScreenLaysOutNothingAndDrawsNothing) {
    MakeButton("Play");
    ui.SetScreenSize({1280, 0});
    ui.SetBuildDrawLists(true);
    Frames(2);
    EXPECT_TRUE(ui.nodes().empty());
    EXPECT_EQ(ui.TargetAt({640, 0}), nullptr);
}

}  // namespace
}  // namespace eng::test
