// The driving screen's map as the city loads it: its "MAP" caption sits on a band of its own,
// clear of the drawn map, in the corner and full screen.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/MapPanel.h"
#include "engine/services/MapView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessGame.h"

namespace game::test {
namespace {

class MiniMapCaptionTest : public HeadlessGameTest {};

TEST_F(MiniMapCaptionTest, TheCaptionIsClearOfTheDrawnMapInBothLayouts) {
    eng::Prefs::SetInt("Preview", 0);
    ASSERT_NO_FATAL_FAILURE(LoadScene("PlayOne"));
    Seconds(0.5f);
    eng::GameObject* map = world().FindByPath("Canvas/Hud/MiniMap/Map");
    eng::GameObject* caption = world().FindByPath("Canvas/Hud/MiniMap/Hint");
    ASSERT_TRUE(map && caption);
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full screen" : "corner");
        if (full) {
            world().FindByPath("Canvas/Hud/MiniMap")->GetComponent<eng::Button>()->Click();
            Seconds(0.2f);
            ASSERT_TRUE(eng::MapView::isFullScreen);
        }
        // Screen rectangles: y grows down, so the caption's foot must be above the map's top.
        const eng::Rect drawn = map->GetComponent<eng::RectTransform>()->screenRect();
        const eng::Rect label = caption->GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_GT(drawn.height, 100.0f);
        EXPECT_LE(label.max().y, drawn.min().y);
    }
}

}  // namespace
}  // namespace game::test
