// Wheel ground effects: grip eased towards the ground kind's share on sand, grass and
// ordinary ground (by material and by painted terrain layers), skid strips laid while a
// wheel slips at speed and broken otherwise, and the skid-mark ring's fixed budget.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/Terrain.h"
#include "game/vehicle/DRVWheelCollider.h"
#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/TerrainSurface.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

constexpr float kPass = 0.5f;                 // TargetFrameRate.frequency
constexpr float kEase = 5.0f * kFrame;        // share of the gap one pass closes at 60 fps

class GroundEffectsTest : public ::testing::Test {
protected:
    TruckWorld w;
    Skidmarks* marks = nullptr;
    DRVWheelCollider* effects[4] = {};

    // Fits the wheels (and, when asked, the scene's skid-mark manager) and runs the first frame.
    void Fit(bool withSkidmarks = true) {
        if (withSkidmarks) marks = eng::GameObject::Create("Skidmarks")->AddComponent<Skidmarks>();
        for (int i = 0; i < 4; ++i)
            effects[i] = w.wheels[i]->gameObject()->AddComponent<DRVWheelCollider>();
        w.Frames(1);
    }
    float Stiffness() const { return w.wheels[2]->sidewaysFriction.stiffness; }
    // The stiffness after each of `passes` further passes.
    std::vector<float> Passes(int passes) {
        std::vector<float> seen;
        for (int i = 0; i < passes; ++i) {
            w.Seconds(kPass);
            seen.push_back(Stiffness());
        }
        return seen;
    }
};

TEST_F(GroundEffectsTest, GripEasesTowardsTheGroundKindsShareAndBack) {
    const struct {
        const char* material;
        float share;
    } cases[] = {
        {"DRVSandPhysics", 0.5f},
        {"DRVGrassPhysics", 1.0f / 3.0f},
        {"DRVMudPhysics", 0.4f},
        {"Asphalt", 1.0f},  // ordinary ground: roads, the offroad courses' rock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        TruckWorld row;
        row.ground->sharedMaterial.name = c.material;
        auto* wheel = row.wheels[2]->gameObject()->AddComponent<DRVWheelCollider>();
        row.Frames(1);
        // The first pass, at start, closes one easing step of the gap.
        EXPECT_NEAR(row.wheels[2]->sidewaysFriction.stiffness, 1.0f + (c.share - 1.0f) * kEase, 1e-5f);
        float last = row.wheels[2]->sidewaysFriction.stiffness;
        for (int pass = 0; pass < 40; ++pass) {
            row.Seconds(kPass);
            const float now = row.wheels[2]->sidewaysFriction.stiffness;
            EXPECT_LE(std::fabs(now - c.share), std::fabs(last - c.share) + 1e-6f) << "never away";
            last = now;
        }
        EXPECT_NEAR(last, c.share, 0.03f) << "about there after 40 passes";
        EXPECT_NEAR(row.wheels[2]->forwardFriction.stiffness, last, 1e-5f) << "both curves";
        EXPECT_FLOAT_EQ(wheel->defSidewaysStiffness, 1.0f);
    }
}

TEST_F(GroundEffectsTest, LeavingSandTheGripClimbsBackAtTheSameRate) {
    w.ground->sharedMaterial.name = "DRVSandPhysics";
    Fit();
    const std::vector<float> down = Passes(6);
    w.ground->sharedMaterial.name = "Default";
    const float lowest = Stiffness();
    const std::vector<float> up = Passes(6);
    // Each pass closes the same share of the gap, towards 0.5 going down and 1 coming back.
    for (size_t i = 1; i < down.size(); ++i)
        EXPECT_NEAR((down[i] - 0.5f) / (down[i - 1] - 0.5f), 1.0f - kEase, 1e-3f) << i;
    EXPECT_NEAR((up[0] - 1.0f) / (lowest - 1.0f), 1.0f - kEase, 1e-3f);
    for (size_t i = 1; i < up.size(); ++i)
        EXPECT_NEAR((up[i] - 1.0f) / (up[i - 1] - 1.0f), 1.0f - kEase, 1e-3f) << i;
}

TEST_F(GroundEffectsTest, StripsGrowWhileTheWheelSlipsAtSpeedAndBreakOtherwise) {
    Fit();
    DRVWheelCollider& wheel = *effects[2];
    eng::WheelCollider& physical = *w.wheels[2];
    w.Seconds(1.0f);  // the truck settles on its wheels
    ASSERT_TRUE(physical.isGrounded());
    const struct {
        const char* what;
        float speed;  // m/s along the truck
        float forwardSlip, sidewaysSlip;
        bool marks;
    } rows[] = {
        {"wheel spin at speed", 5.0f, 0.8f, 0.0f, true},
        {"sliding sideways", 5.0f, 0.0f, 0.3f, true},
        {"a standing truck with a spinning wheel", 0.5f, 1.0f, 0.0f, false},
        {"slipping again", 5.0f, 0.6f, 0.0f, true},
        {"gripping", 5.0f, 0.2f, 0.1f, false},
    };
    int previous = -1;
    int strips = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        w.body->SetVelocity({0.0f, 0.0f, row.speed});
        physical.state().hit.forwardSlip = row.forwardSlip;
        physical.state().hit.sidewaysSlip = -row.sidewaysSlip;
        const int before = marks->markCount();
        // Each row is further along, so no mark is too close to the last.
        physical.state().hit.point += glm::vec3(0.0f, 0.0f, 1.0f);
        wheel.LaySkidmark();
        EXPECT_FLOAT_EQ(wheel.wheelSlipAmountSideways, row.sidewaysSlip);
        if (row.marks) {
            EXPECT_EQ(marks->markCount(), before + 1);
            EXPECT_GE(wheel.lastSkidmark, 0);
            if (previous < 0) ++strips;
        } else {
            EXPECT_EQ(marks->markCount(), before) << "no mark";
            EXPECT_EQ(wheel.lastSkidmark, -1) << "the strip is broken";
        }
        previous = wheel.lastSkidmark;
    }
    EXPECT_EQ(strips, 2);
    EXPECT_EQ(marks->quadCount(), 1) << "only the first strip's two marks are joined";
}

// Without a skid-mark manager the scene says so once, not once for each wheel (a showroom
// holds dozens); the next scene says so again.
TEST_F(GroundEffectsTest, WithoutASkidMarkManagerGripStillAdaptsAndTheSceneSaysSoOnce) {
    eng::test::LogCapture log;
    auto said = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("no skid-mark manager") != std::string::npos;
        });
    };
    w.ground->sharedMaterial.name = "DRVSandPhysics";
    Fit(false);
    effects[2]->LaySkidmark();
    EXPECT_EQ(effects[2]->lastSkidmark, -1);
    EXPECT_LT(Stiffness(), 1.0f);
    EXPECT_EQ(said(), 1) << "four wheels, one line";

    w.world.DestroySceneObjects();
    eng::GameObject* wheel = eng::GameObject::Create("Wheel");
    wheel->AddComponent<eng::WheelCollider>();
    wheel->AddComponent<DRVWheelCollider>();
    w.Frames(1);
    EXPECT_EQ(said(), 2) << "a new scene";
}

TEST_F(GroundEffectsTest, ReEnabledTheWheelStartsItsRoutineAgain) {
    w.ground->sharedMaterial.name = "DRVSandPhysics";
    Fit();
    effects[2]->SetEnabled(false);
    const float held = Stiffness();
    Passes(3);
    EXPECT_FLOAT_EQ(Stiffness(), held) << "no routine while disabled";
    effects[2]->SetEnabled(true);
    w.Frames(1);
    EXPECT_LT(Stiffness(), held) << "a pass at once";
}

// A flat terrain 40 m square from (-20, -20), painted in 2 x 2 cells of three layers.
struct PaintedGround {
    eng::Terrain* terrain = nullptr;
    explicit PaintedGround(std::vector<float> weights) {
        eng::GameObject* ground = eng::GameObject::Create("Terrain");
        ground->transform()->SetPosition({-20.0f, 0.01f, -20.0f});
        ground->AddComponent<eng::HeightfieldCollider>()->SetHeights(3, 3, 20.0f, std::vector<float>(9, 0.0f));
        terrain = ground->AddComponent<eng::Terrain>();
        terrain->size = {40.0f, 1.0f, 40.0f};
        terrain->alphamapWidth = terrain->alphamapHeight = 2;
        terrain->alphamapLayers = 3;
        terrain->alphamaps = std::move(weights);
    }
};

TEST(TerrainSurface, ReadsTheCellUnderAPointAndItsHeaviestLayer) {
    eng::World world;
    // Cells: (0,0) ordinary; (1,0) an even split of ordinary and sand; (0,1) sand; (1,1) grass.
    PaintedGround painted({1, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0.2f, 0.3f, 0.5f});
    const struct {
        glm::vec3 at;
        std::vector<float> mix;
        int main;
    } cases[] = {
        {{-10, 0, -10}, {1, 0, 0}, 0},
        {{10, 0, -10}, {0.5f, 0.5f, 0}, 0},  // a tie goes to the lower layer
        {{-10, 0, 10}, {0, 1, 0}, 1},
        {{19.9f, 0, 19.9f}, {0.2f, 0.3f, 0.5f}, 2},
        {{-20.5f, 0, -10}, {1, 0, 0}, 0},  // just before the start: the first cell
        {{25, 0, 0}, {}, 0},               // off the map
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        EXPECT_EQ(TerrainSurface::GetTextureMix(c.at), c.mix);
        EXPECT_EQ(TerrainSurface::GetMainTexture(c.at), c.main);
    }
}

TEST_F(GroundEffectsTest, OnATerrainALayerCountsOnlyAboveHalf) {
    const struct {
        float sand;  // weight of the sand layer under the truck, the rest ordinary ground
        bool eased;
    } cases[] = {{0.5f, false}, {0.51f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sand);
        TruckWorld row;
        const float other = 1.0f - c.sand;
        PaintedGround painted({other, c.sand, 0, other, c.sand, 0, other, c.sand, 0, other, c.sand, 0});
        row.car->UseTerrainSplatMapForGroundPhysic = true;
        row.wheels[2]->gameObject()->AddComponent<DRVWheelCollider>();
        // The terrain pass eases towards the layer's grip; the next frame's material pass,
        // on the terrain's own (ordinary) material, eases back.
        row.Frames(1);
        EXPECT_EQ(row.wheels[2]->sidewaysFriction.stiffness < 1.0f - 1e-6f, c.eased);
        row.Frames(1);
        row.Seconds(2.0f);
        EXPECT_EQ(row.wheels[2]->sidewaysFriction.stiffness < 1.0f - 1e-6f, c.eased);
    }
}

TEST(Skidmarks, AFullRingReusesItsOldestMarksAndNeverJoinsAcrossThem) {
    eng::World world;
    auto* marks = eng::GameObject::Create("Skidmarks")->AddComponent<Skidmarks>();
    marks->maxMarks = 8;
    int last = -1;
    for (int i = 0; i < 5; ++i)
        last = marks->AddSkidMark({0, 0, i * 1.0f}, {0, 1, 0}, 1.0f, last);
    EXPECT_EQ(marks->quadCount(), 4);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 4.05f}, {0, 1, 0}, 1.0f, last), last) << "too close";
    // A second strip of six marks takes slots 5, 6, 7 and then the first strip's 0, 1, 2.
    int other = -1;
    std::vector<int> slots;
    for (int i = 0; i < 6; ++i) {
        other = marks->AddSkidMark({10, 0, i * 1.0f}, {0, 1, 0}, 1.0f, other);
        slots.push_back(other);
    }
    EXPECT_EQ(slots, (std::vector<int>{5, 6, 7, 0, 1, 2}));
    EXPECT_EQ(marks->markCount(), 8);
    // Left of the first strip: its marks 3 and 4 (one join); the second strip joins 5 times.
    EXPECT_EQ(marks->quadCount(), 6);
    world.Frame(kFrame);  // the mesh is rebuilt after the frame's work
    const auto* renderer = marks->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
}

}  // namespace
}  // namespace game::test
