// The navigation mesh of road slabs: paths keep to the roads, and the cache beside the scene is
// used only when it was built from the same geometry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavCacheFile.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// An L of two 10 m roads: 200 m north along x = 0, then 200 m east along z = 200, with a
// junction disc at the bend. Nothing else is walkable.
class RoadWorld {
public:
    World world;
    GameObject* roads = GameObject::Create("Roads");
    GameObject* slab = nullptr;

    RoadWorld() {
        slab = Road("north", {0, 0.02f, 100}, 0, 200);
        Road("east", {100, 0.02f, 200}, 90, 200);
        GameObject* bend = GameObject::Create("bend");
        bend->transform()->SetParent(roads->transform(), false);
        bend->transform()->SetPosition({0, 0.02f, 200});
        auto* disc = bend->AddComponent<MeshRenderer>();
        disc->mesh = MeshKind::Cylinder;
        disc->size = {10, 0.04f, 10};
        // A kerb under a road is not a road.
        GameObject* kerb = GameObject::Create("kerb");
        kerb->transform()->SetParent(slab->transform(), false);
        kerb->transform()->SetLocalPosition({30, 0, 0});
        kerb->AddComponent<MeshRenderer>()->size = {40, 0.1f, 200};
    }

    NavMeshSurface* Surface(std::string cache = "") {
        GameObject* o = GameObject::Create("Nav");
        auto* surface = o->AddComponent<NavMeshSurface>();
        surface->sources = {roads};
        surface->cacheFile = std::move(cache);
        return surface;
    }

    NavMeshAgent* Agent(glm::vec3 at) {
        GameObject* o = GameObject::Create("Agent");
        o->transform()->SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 1.0f;
        return agent;
    }

private:
    GameObject* Road(const char* name, glm::vec3 at, float yaw, float length) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(roads->transform(), false);
        o->transform()->SetPosition(at);
        o->transform()->SetRotation(QuatFromEuler({0, yaw, 0}));
        o->AddComponent<MeshRenderer>()->size = {10, 0.04f, length};
        return o;
    }
};

TEST(NavMesh, APathAlongTheLFollowsTheRoadRoundTheBendNotAcrossTheGrass) {
    RoadWorld w;
    NavMeshSurface* surface = w.Surface();
    ASSERT_TRUE(surface->EnsureBuilt());
    EXPECT_GT(surface->polygonCount, 0);
    EXPECT_FALSE(surface->loadedFromCache);

    NavMeshAgent* agent = w.Agent({0, 0, 10});
    ASSERT_TRUE(agent->SetDestination({190, 0, 200}));
    EXPECT_TRUE(agent->hasPath());
    // The straight line to the goal crosses the grass; the path goes north first, to the bend.
    const glm::vec3 v = agent->desiredVelocity();
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
    EXPECT_GT(v.z, 0.99f);
    EXPECT_NEAR(agent->steeringTarget().z, 200.0f, 6.0f);
    EXPECT_LT(std::abs(agent->steeringTarget().x), 5.0f);

    // Driven along the road, 5 m a step, past the bend the next corner is the goal, to the east.
    for (float z = 15; z <= 200; z += 5) {
        agent->transform()->SetPosition({0, 0, z});
        agent->desiredVelocity();
    }
    for (float x = 5; x <= 20; x += 5)
        agent->transform()->SetPosition({x, 0, 200});
    const glm::vec3 after = agent->desiredVelocity();
    EXPECT_GT(after.x, 0.99f);
    EXPECT_NEAR(agent->steeringTarget().x, 190.0f, 1.0f);
}

TEST(NavMesh, NoWayThereGivesNoPathAndNoVelocity) {
    RoadWorld w;
    w.Surface();
    struct Case {
        const char* what;
        glm::vec3 from, to;
    } cases[] = {
        {"goal in the middle of the grass", {0, 0, 10}, {120, 0, 80}},
        {"agent on the kerb beside the road, far from it", {60, 0, 100}, {0, 0, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* agent = w.Agent(c.from);
        EXPECT_FALSE(agent->SetDestination(c.to));
        EXPECT_FALSE(agent->hasPath());
        EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f));
    }
}

// Two agents meeting head on along the road, 3 m apart: each turns aside from those as
// important as itself or more, and keeps its way past a less important one.
TEST(NavMesh, AgentsMeetingHeadOnTurnAsideByTheirAvoidancePriority) {
    struct Case {
        const char* what;
        int northbound, southbound;  // avoidance priorities
        bool northboundTurns, southboundTurns;
    } cases[] = {
        {"equals both give way", 50, 50, true, true},
        {"the more important keeps its way", 10, 50, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoadWorld w;
        ASSERT_TRUE(w.Surface()->EnsureBuilt());
        NavMeshAgent* north = w.Agent({0, 0, 50});
        NavMeshAgent* south = w.Agent({0, 0, 53});
        north->avoidancePriority = c.northbound;
        south->avoidancePriority = c.southbound;
        ASSERT_TRUE(north->SetDestination({0, 0, 150}));
        ASSERT_TRUE(south->SetDestination({0, 0, 5}));
        // The first calls join the crowd; a crowd step later each sees the other.
        north->desiredVelocity();
        south->desiredVelocity();
        w.world.Frame(NavMeshSurface::kCrowdStep);
        const glm::vec3 n = north->desiredVelocity();
        const glm::vec3 s = south->desiredVelocity();
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
        EXPECT_NEAR(glm::length(s), 1.0f, 1e-3f);
        EXPECT_GT(n.z, 0.0f);
        EXPECT_LT(s.z, 0.0f);
        EXPECT_EQ(std::abs(n.x) > 0.1f, c.northboundTurns) << n.x;
        EXPECT_EQ(std::abs(s.x) > 0.1f, c.southboundTurns) << s.x;
    }
}

TEST(NavMesh, NothingWalkableLeavesTheSurfaceWithoutAMeshAndSaysWhy) {
    World world;
    test::LogCapture log;
    auto* surface = GameObject::Create("Nav")->AddComponent<NavMeshSurface>();
    EXPECT_FALSE(surface->EnsureBuilt());
    EXPECT_TRUE(log.Contains("no walkable surface"));
    auto* agent = GameObject::Create("Agent")->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({0, 0, 10}));
}

class NavCache : public ::testing::Test {
protected:
    const test::TempFolder folder{"cargohaul-nav-cache"};
    const std::filesystem::path& dir = folder.path;
    void SetUp() override { NavMeshSurface::SetCacheRoot(dir.string()); }
    void TearDown() override { NavMeshSurface::SetCacheRoot(""); }
};

TEST_F(NavCache, AFreshCacheIsReadAndAStaleOrDamagedOneIsRebuiltAndReplaced) {
    {
        RoadWorld w;
        ASSERT_TRUE(w.Surface("city.navmesh")->EnsureBuilt());
        ASSERT_TRUE(std::filesystem::exists(dir / "city.navmesh"));
    }
    struct Case {
        const char* what;
        void (*spoil)(RoadWorld&, const std::filesystem::path&);
        bool fromCache;
    } cases[] = {
        {"same geometry", [](RoadWorld&, const std::filesystem::path&) {}, true},
        {"a road moved since",
         [](RoadWorld& w, const std::filesystem::path&) {
             w.slab->transform()->SetPosition({0, 0.02f, 101});
         },
         false},
        {"a byte of the mesh damaged",
         [](RoadWorld&, const std::filesystem::path& file) {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(200);
             f.put('\x5a');
         },
         false},
        {"cut short",
         [](RoadWorld&, const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            RoadWorld w;
            c.spoil(w, dir / "city.navmesh");
            NavMeshSurface* surface = w.Surface("city.navmesh");
            ASSERT_TRUE(surface->EnsureBuilt());
            EXPECT_EQ(surface->loadedFromCache, c.fromCache);
            // Whatever was wrong, the file now matches this geometry.
            std::string why;
            EXPECT_TRUE(
                ReadNavCache(dir / "city.navmesh",
                             NavGeometryHash(surface->CollectGeometry(), surface->Settings()), why))
                << why;
            // And the mesh finds its way either way.
            NavMeshAgent* agent = w.Agent({0, 0, 10});
            EXPECT_TRUE(agent->SetDestination({190, 0, 200}));
        }
        // The original file again, for the next case.
        RoadWorld original;
        original.Surface("city.navmesh")->Rebuild();
    }
}

TEST_F(NavCache, ACachePathOutsideTheContentFolderIsRefusedAndTheMeshStillBuilt) {
    RoadWorld w;
    test::LogCapture log;
    NavMeshSurface* surface = w.Surface("../escape.navmesh");
    EXPECT_TRUE(surface->EnsureBuilt());
    EXPECT_TRUE(log.Contains("must stay inside the content folder"));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.navmesh"));
}

}  // namespace
}  // namespace eng
