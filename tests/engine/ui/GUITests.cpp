/*
 * Checks the immediate-mode GUI calls: where their triangles land, when a button reports a click,
 * and the shape of a radial fill. Components issue GUI calls from OnGUI or from a painter, and the
 * tests then read ImGui's background list, which holds the canvases, and its foreground list,
 * which lies over them. Clicks are queued on the UI system and reach OnGUI when a frame runs. The
 * fill is tested apart from any canvas, on a draw list of its own.
 */
#include "UIFixture.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UICommands.h"
#include "engine/ui/UIDrawing.h"

namespace eng::test {
namespace {

// Draws one GUI button each frame and counts the frames it reported a click.
class HornPad : public Behaviour {
    ENG_COMPONENT(HornPad)
public:
    bool guiEnabled = true;
    int clicks = 0;
    void OnGUI() override {
        // GUI::enabled is shared by all GUI calls, so it is set before the button on each pass.
        GUI::enabled = guiEnabled;
        if (GUI::Button({100, 100, 200, 80}, "Horn")) ++clicks;
        GUI::DrawTextureRotated({100, 300, 200, 200}, Sprite{}, 30.0f, {200, 400});
    }
};

class GUITest : public UIFixture {};

// Paints a stripe over its rectangle with a GUI call, in the UI's drawing order.
class Stripe : public UIPainter {
    ENG_COMPONENT(Stripe)
public:
    static constexpr Color kColour{0.9f, 0.4f, 0.1f, 1.0f};
    void Paint(const UIPaint& paint) override {
        // A named local, so GUI calls go to the painter's list until Paint returns. An unnamed
        // temporary would end with its own statement, before the draw call.
        const GUI::DrawingInto into(paint);
        GUI::DrawTextureRotated(paint.screen, Sprite{}, 0.0f, paint.screen.center(), kColour);
    }
};

// Where the first vertex of `colour` is in `list` (-1: none).
int FirstVertexOf(const ImDrawList& list, const Color& colour) {
    // Vertices are matched by packed colour, so a colour looked for must belong to one widget
    // only. A lower index means drawn earlier, hence underneath.
    const ImU32 wanted = ToImColor(colour);
    for (int i = 0; i < list.VtxBuffer.Size; ++i)
        if (list.VtxBuffer[i].col == wanted) return i;
    return -1;
}

// Dial is created before Card under the same canvas and both are centred, so the 300x300 card
// hides the 100x100 stripe if painter output keeps its place in the order.
TEST_F(GUITest, GUICallsOfAPainterTakeTheUIsOrderUnderALaterCard) {
    Widget("Dial", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100})
        ->gameObject()->AddComponent<Stripe>();
    const Color cardColour{0.1f, 0.2f, 0.3f, 1.0f};
    Widget("Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300})
        ->gameObject()->AddComponent<Image>()->color = cardColour;
    auto* pad = GameObject::Create("Pad")->AddComponent<HornPad>();
    ui.SetBuildDrawLists(true);
    Frames(1);

    const ImDrawList& under = *ImGui::GetBackgroundDrawList();
    const int stripe = FirstVertexOf(under, Stripe::kColour);
    const int card = FirstVertexOf(under, cardColour);
    // This has to stop the test: a missing stripe gives -1, which would pass the "less than card"
    // check below.
    ASSERT_GE(stripe, 0) << "the stripe is drawn with the canvas";
    EXPECT_LT(stripe, card) << "and the card drawn after it covers it";
    const ImDrawList& over = *ImGui::GetForegroundDrawList();
    EXPECT_EQ(FirstVertexOf(over, Stripe::kColour), -1) << "nothing of it over every canvas";
    EXPECT_GT(over.VtxBuffer.Size, 0) << "OnGUI still draws there after the painter";
    ui.Click({150, 150});
    Frames(2);
    EXPECT_EQ(pad->clicks, 1) << "and still reacts";
}

TEST_F(GUITest, ButtonReportsAClickInsideItOnceAndNotWhileGUIIsDisabled) {
    auto* pad = GameObject::Create("Pad")->AddComponent<HornPad>();
    // Hit testing must not depend on drawing, so the same clicks are made in both modes with the
    // counter reset between them.
    for (bool build : {false, true}) {  // headless, and with draw lists built
        ui.SetBuildDrawLists(build);
        pad->clicks = 0;
        pad->guiEnabled = true;
        ui.Click({150, 150});
        // The second frame would reveal a click that is reported twice.
        Frames(2);
        ui.Click({50, 50});  // outside
        Frames(1);
        EXPECT_EQ(pad->clicks, 1) << "draw lists " << build;
        pad->guiEnabled = false;
        ui.Click({150, 150});
        Frames(1);
        EXPECT_EQ(pad->clicks, 1) << "draw lists " << build;
    }
}

TEST_F(GUITest, ConsoleClickTapsAPixelInTheNextFrame) {
    auto* pad = GameObject::Create("Pad")->AddComponent<HornPad>();
    EXPECT_EQ(ClickCommand(ui, " 150  150 ").line, "clicked");
    // The command only queues the tap; the count stays 0 until a frame runs OnGUI.
    EXPECT_EQ(pad->clicks, 0);
    Frames(1);
    EXPECT_EQ(pad->clicks, 1);
    for (const char* bad : {"", "150", "150 x", "1e2 3 4"})
        EXPECT_FALSE(ClickCommand(ui, bad).ok) << bad;
}

// Vertices of a radial fill drawn into a bare draw list.
std::vector<glm::vec2> RadialVertices(const Rect& r, float amount, bool clockwise) {
    // A bare list has no draw command or clip rectangle until it is reset and given one, so both
    // steps come before drawing. The shared data needs a current ImGui context.
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    DrawFilledPicture(list, nullptr, r, FillMethod::Radial360, amount, clockwise, IM_COL32_WHITE);
    std::vector<glm::vec2> points;
    for (const ImDrawVert& v : list.VtxBuffer)
        points.push_back({v.pos.x, v.pos.y});
    return points;
}

TEST_F(GUITest, RadialFillSweepsFromTheTopInItsDirection) {
    const Rect r{0, 0, 200, 100};  // centre (100, 50)
    // A quarter clockwise covers only the top-right quarter and reaches its corner.
    const auto quarter = RadialVertices(r, 0.25f, true);
    // An empty result would pass the loop below without checking anything.
    ASSERT_FALSE(quarter.empty());
    bool corner = false;
    for (glm::vec2 p : quarter) {
        EXPECT_GE(p.x, 100 - 1e-3f);
        EXPECT_LE(p.y, 50 + 1e-3f);
        corner = corner || (std::abs(p.x - 200) < 1e-3f && std::abs(p.y) < 1e-3f);
    }
    // The corner (200, 0) must itself be a vertex; a fan that only followed an arc would cut it
    // off.
    EXPECT_TRUE(corner);
    // Three quarters anticlockwise leave the top-right quarter empty.
    for (glm::vec2 p : RadialVertices(r, 0.75f, false))
        EXPECT_FALSE(p.x > 100 + 1e-3f && p.y < 50 - 1e-3f) << p.x << "," << p.y;
    EXPECT_TRUE(RadialVertices(r, 0.0f, true).empty());
}

}  // namespace
}  // namespace eng::test
