// Cargo damage: which collisions count as hits, the goods gauge they lower, the
// destroyed-cargo page on the hit after it ran out, and how a hit is felt.

#include "../core/HubFixture.h"
#include "engine/physics/Collision.h"

namespace game::test {
namespace {

class DamageTest : public HubTest {
protected:
    // `scene` with the goods gauge full at 100 and 10 lost a hit; a job under way if `job`.
    PlayManager& StartWith(const char* scene, bool job) {
        PlayManager& pm = Start(scene);
        pm.MinDamage = 10.0f;
        pm.GoodsDamageSlider->maxValue = 100.0f;
        pm.GoodsDamageSlider->SetValue(100.0f);
        pm.MissionActive = job;
        UIAnimation::instance->HealthPanel =
            eng::GameObject::Create("HealthPanel", pm.FinePanel->transform()->parent());
        UIAnimation::instance->HealthPanel->SetActive(false);
        return pm;
    }
    ManagerOnTruck& Truck(PlayManager& pm) { return *pm.PlayerManager; }
    static eng::Collision Contact(int points = 1, float closing = 5.0f) {
        eng::Collision collision;
        collision.relativeVelocity = {0.0f, 0.0f, closing};
        collision.contacts.resize(static_cast<size_t>(points));
        return collision;
    }
    // One collision, then game time for the next one to count.
    void HitAndWait(PlayManager& pm) {
        Truck(pm).OnCollisionEnter(Contact());
        Seconds(1.05f);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame) + 1; ++i)
            Frame();
    }
    float Goods(const PlayManager& pm) const { return pm.GoodsDamageSlider->value(); }
};

TEST_F(DamageTest, TenHitsEmptyTheGaugeAndTheEleventhLosesTheCargo) {
    PlayManager& pm = StartWith("PlayOne", true);
    for (int hit = 1; hit <= 3; ++hit)
        HitAndWait(pm);
    pm.GetDamageFine();
    EXPECT_EQ(pm.GoodsDamage, 300.0f);
    for (int hit = 4; hit <= 10; ++hit)
        HitAndWait(pm);
    EXPECT_EQ(Goods(pm), 0.0f);
    EXPECT_FALSE(Active(UIAnimation::instance->HealthPanel)) << "the emptying hit opens nothing";
    pm.GetDamageFine();
    EXPECT_EQ(pm.GoodsDamage, 1000.0f);

    HitAndWait(pm);
    EXPECT_TRUE(Active(UIAnimation::instance->HealthPanel));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the page stops the game";
}

TEST_F(DamageTest, ContactsWithinASecondOfAHitCountOnce) {
    PlayManager& pm = StartWith("PlayOne", true);
    Truck(pm).OnCollisionEnter(Contact(3));
    Seconds(0.25f);
    Truck(pm).OnCollisionEnter(Contact());
    Seconds(0.25f);
    Truck(pm).OnCollisionEnter(Contact());
    EXPECT_EQ(Goods(pm), 90.0f);
    EXPECT_TRUE(Truck(pm).CallOnce);
    Seconds(0.6f);
    EXPECT_FALSE(Truck(pm).CallOnce) << "1 s of game time after the hit";
    Truck(pm).OnCollisionEnter(Contact());
    EXPECT_EQ(Goods(pm), 80.0f);
}

TEST_F(DamageTest, WhichCollisionsCount) {
    struct Case {
        const char* scene;
        bool job;
        int points;
        float left;
    } const cases[] = {
        {"PlayOne", true, 1, 90.0f},    // a city job under way
        {"PlayOne", false, 1, 100.0f},  // free driving in the city: nothing
        {"PlayTwo", false, 1, 90.0f},   // the offroad course always counts
        {"PlayOne", true, 0, 100.0f},   // a touch with no contact points is no hit
    };
    for (const Case& c : cases) {
        PlayManager& pm = StartWith(c.scene, c.job);
        Truck(pm).OnCollisionEnter(Contact(c.points));
        EXPECT_EQ(Goods(pm), c.left) << c.scene << (c.job ? " job " : " ") << c.points;
    }
}

TEST_F(DamageTest, AHitNeverTakesTheGaugeBelowZeroAndOnlyThenDoesNotOpenThePage) {
    PlayManager& pm = StartWith("PlayOne", true);
    pm.GoodsDamageSlider->SetValue(3.0f);
    Truck(pm).OnCollisionEnter(Contact());
    EXPECT_EQ(Goods(pm), 0.0f);
    EXPECT_FALSE(Active(UIAnimation::instance->HealthPanel));
}

TEST_F(DamageTest, AHitJoltsTheChaseCameraAndFlashesTheGauge) {
    PlayManager& pm = StartWith("PlayOne", true);
    eng::Transform& truck = *pm.playerIns->transform();
    ChaseCamera& camera = *pm.CarSelect;
    camera.playerCar = &truck;
    camera.SnapToTarget();
    Frame();
    const glm::vec3 still = camera.transform()->position();
    const eng::Color own = pm.GoodsDamageSlider->fillColor;

    Truck(pm).OnCollisionEnter(Contact(1, 15.0f));
    EXPECT_EQ(pm.GoodsDamageSlider->fillColor, Truck(pm).flashColor);
    Frame();
    Frame();
    EXPECT_GT(glm::distance(camera.transform()->position(), still), 0.01f);
    Seconds(1.0f);
    EXPECT_LT(glm::distance(camera.transform()->position(), still), 1e-4f) << "the jolt dies away";
    EXPECT_EQ(pm.GoodsDamageSlider->fillColor, own);
}

}  // namespace
}  // namespace game::test
