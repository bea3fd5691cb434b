// The game's side of the minimap: the panel's two layouts, the truck it follows, and the
// icons the job flow shows, hides and takes away.

#include <gtest/gtest.h>

#include <algorithm>

#include "JobsFixture.h"
#include "engine/services/MapItem.h"
#include "engine/services/MapPanel.h"
#include "engine/services/MapView.h"
#include "engine/ui/RectTransform.h"
#include "game/jobs/DropPoinTrigger.h"

namespace game::test {
namespace {

// Plays the job flow and truck changes through PlayManager and then reads what the minimap made of
// them. City() comes first in each test, because the PlayManager it returns holds the trucks, pick
// points and panel that the rest works on. The results are read from MapView, from the shared list
// behind MapItem::OnMap() and from the panel's RectTransform. Tests that need a job under way go
// through AcceptJob, which leaves the game one frame after the accept.
class MiniMapTest : public JobsTest {
protected:
    static bool OnMap(const eng::MapItem* item) {
        const auto& items = eng::MapItem::OnMap();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // Accepts job 0 of `city` after stopping on its job point.
    void AcceptJob(int city) {
        ArriveAt(city);
        // The job is picked before the accept button is clicked, and one frame runs last so that a
        // test never looks at the map in the middle of the accept.
        JobButton(0).ClickFunction();
        NewAcceptButtonScript::instance->AcceptClickButton();
        Frame();
    }
};

TEST_F(MiniMapTest, TappingTheMapTwiceReturnsThePanelExactlyToItsCornerLayout) {
    PlayManager& pm = City();
    // The rect gets the same anchors as pm.MapMin and pm.MapMax, so the corner the game restores
    // is the corner the panel started in. None of the values is a plain default, so the exact
    // matches after the second tap show a real restore.
    pm.MapMin = {0.71f, 0.66f};
    pm.MapMax = {0.98f, 0.97f};
    auto* rect = pm.MiniMap->AddComponent<eng::RectTransform>();
    rect->anchorMin = pm.MapMin;
    rect->anchorMax = pm.MapMax;
    rect->pivot = {1, 1};
    rect->anchoredPosition = {-20, -20};
    rect->sizeDelta = {-8, -8};
    eng::GameObject* drawing = eng::GameObject::Create("Map", pm.MiniMap->transform());
    drawing->AddComponent<eng::RectTransform>();
    auto* panel = drawing->AddComponent<eng::MapPanel>();
    panel->panel = rect;
    // The panel's button: the map's own layout, then the game's anchors.
    const auto tap = [&] {
        panel->Tap();
        pm.MapClick();
    };

    tap();
    EXPECT_TRUE(eng::MapView::isFullScreen);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(0.5f, 0.5f));
    // With both anchors on one point the size no longer depends on the parent, so sizeDelta is the
    // panel's whole size. In the corner it was only -8, a small inset from the anchored area.
    EXPECT_GT(rect->sizeDelta.x, 1000.0f) << "the map fills the screen";
    tap();
    EXPECT_FALSE(eng::MapView::isFullScreen);
    EXPECT_EQ(rect->anchorMin, pm.MapMin);
    EXPECT_EQ(rect->anchorMax, pm.MapMax);
    EXPECT_EQ(rect->pivot, glm::vec2(1, 1));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-20, -20));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(-8, -8));
}

TEST_F(MiniMapTest, ChangingTrucksMakesTheMapFollowTheNewTruckAtTheNextPlayerUpdate) {
    PlayManager& pm = City();
    eng::MapView& map = *eng::MapView::instance;
    ASSERT_EQ(map.m_Target.get(), pm.playerTruck[0].get());
    pm.playerTruck[1]->transform()->SetPosition({120, 0, -35});
    // Writing CurrentTruck alone does not move the map. Even after 0.2 s of frames the target is
    // still truck 0, and PlayerUpdate() is what hands over truck 1.
    pm.CurrentTruck = 1;
    Seconds(0.2f);
    EXPECT_EQ(map.m_Target.get(), pm.playerTruck[0].get()) << "until the next PlayerUpdate";

    pm.PlayerUpdate();
    EXPECT_EQ(map.m_Target.get(), pm.playerTruck[1].get());
    Seconds(0.2f);
    // The map is flat: it takes the world's x and z and drops the height, so (120, 0, -35) becomes
    // (120, -35).
    EXPECT_EQ(map.targetPosition, glm::vec2(120, -35));
}

TEST_F(MiniMapTest, OnlyTheJobsCitysPickUpIconShowsDuringAJobAndAllShowAfterIt) {
    PlayManager& pm = City();
    std::vector<eng::MapItem*> icons;
    // Each icon is a child of its pick point, so hiding the marker also deactivates the icon and
    // takes it out of the OnMap() list.
    for (const eng::Ref<eng::GameObject>& point : pm.PickPoints)
        icons.push_back(eng::GameObject::Create("Icon", point->transform())->AddComponent<eng::MapItem>());
    AcceptJob(1);
    for (size_t c = 0; c < icons.size(); ++c) {
        EXPECT_EQ(icons[c]->shown, c == 1) << c;
        EXPECT_EQ(OnMap(icons[c]), c == 1) << c << ": an icon on a hidden marker is off the map too";
    }
    // With true, the index does not single out a city: 0 is passed here and the icons of all the
    // pick points must come back.
    pm.PickPointActive(0, true);
    for (const eng::MapItem* icon : icons) {
        EXPECT_TRUE(icon->shown);
        EXPECT_TRUE(OnMap(icon));
    }
}

TEST_F(MiniMapTest, ADeliveredJobsDropPointIconDisappearsAtOnceBeforeTheDropPointGoes) {
    PlayManager& pm = City();
    AcceptJob(0);
    eng::GameObject* dropPoint = eng::GameObject::Find("DropPoint");
    ASSERT_NE(dropPoint, nullptr);
    auto* icon = dropPoint->GetComponent<eng::MapItem>();
    auto* zone = dropPoint->GetComponent<DropPoinTrigger>();
    ASSERT_TRUE(icon && zone);
    ASSERT_EQ(zone->instance.get(), icon) << "the prefab binds its own icon";
    EXPECT_TRUE(OnMap(icon));
    EXPECT_EQ(icon->position, glm::vec2(FixtureJob(0, 0)._dropPoint.position.x, FixtureJob(0, 0)._dropPoint.position.z));

    // A delivery takes four wheel entries, a truck at a standstill and then the cab staying in the
    // zone, in that order.
    for (int i = 0; i < 4; ++i)
        zone->OnTriggerEnter(Body("WheelObj"));
    pm.speed = 0.0f;
    zone->OnTriggerStay(Body("mainTruck"));
    EXPECT_FALSE(pm.MissionActive) << "delivered";
    EXPECT_FALSE(OnMap(icon)) << "the icon is gone at once";
    EXPECT_EQ(eng::GameObject::Find("DropPoint"), dropPoint) << "the drop point goes at the frame's end";
    Frame();
    EXPECT_EQ(eng::GameObject::Find("DropPoint"), nullptr);
}

}  // namespace
}  // namespace game::test
