// Meshes made in code: sizes, normals and indices that make sense.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

// Every index names a vertex, triangles are whole and normals have unit length.
void ExpectWellFormed(const Mesh& mesh, const char* what) {
    ASSERT_FALSE(mesh.indices().empty()) << what;
    EXPECT_EQ(mesh.indices().size() % 3, 0u) << what;
    for (uint32_t i : mesh.indices())
        ASSERT_LT(i, mesh.vertices().size()) << what;
    for (const Vertex& v : mesh.vertices())
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
}

// Outward normals: each face's normal points away from the mesh's centre.
void ExpectOutwardNormals(const Mesh& mesh, const char* what) {
    const glm::vec3 centre = mesh.bounds().center();
    for (size_t t = 0; t < mesh.indices().size(); t += 3) {
        const Vertex& a = mesh.vertices()[mesh.indices()[t]];
        const Vertex& b = mesh.vertices()[mesh.indices()[t + 1]];
        const Vertex& c = mesh.vertices()[mesh.indices()[t + 2]];
        const glm::vec3 faceCentre = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(a.normal, faceCentre - centre), 0.0f) << what << " triangle " << t / 3;
    }
}

void ExpectBounds(const Mesh& mesh, const glm::vec3& min, const glm::vec3& max, const char* what) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.bounds().min[axis], min[axis], 1e-4f) << what << " axis " << axis;
        EXPECT_NEAR(mesh.bounds().max[axis], max[axis], 1e-4f) << what << " axis " << axis;
    }
}

TEST(MeshTest, ShapesHaveTheirSizeAndFaceOutwards) {
    const auto box = Mesh::Box({2, 4, 6});
    ExpectWellFormed(*box, "box");
    ExpectOutwardNormals(*box, "box");
    ExpectBounds(*box, {-1, -2, -3}, {1, 2, 3}, "box");
    EXPECT_EQ(box->indices().size(), 36u);

    const auto cylinder = Mesh::Cylinder(0.5f, 2.0f, 12);
    ExpectWellFormed(*cylinder, "cylinder");
    ExpectOutwardNormals(*cylinder, "cylinder");
    ExpectBounds(*cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, "cylinder");

    const auto plane = Mesh::Plane({10, 20}, 4);
    ExpectWellFormed(*plane, "plane");
    ExpectBounds(*plane, {-5, 0, -10}, {5, 0, 10}, "plane");
    EXPECT_EQ(plane->indices().size(), 4u * 4u * 6u);
}

TEST(MeshTest, RoadStripFollowsItsCentreLineAtItsWidth) {
    // An L: 20 m north, then 10 m east.
    const auto road = Mesh::RoadStrip({{0, 0, 0}, {0, 0, 20}, {10, 0, 20}}, 4.0f, 10.0f);
    ExpectWellFormed(*road, "road");
    ASSERT_EQ(road->vertices().size(), 6u);
    // The first pair lies across the first segment: x = -2 (left) and +2 (right).
    EXPECT_NEAR(road->vertices()[0].position.x, -2.0f, 1e-4f);
    EXPECT_NEAR(road->vertices()[1].position.x, 2.0f, 1e-4f);
    // The last pair lies across the east-going segment: z = 22 (left) and 18 (right).
    EXPECT_NEAR(road->vertices()[4].position.z, 22.0f, 1e-4f);
    EXPECT_NEAR(road->vertices()[5].position.z, 18.0f, 1e-4f);
    // v counts repeats along the road: 30 m at one every 10 m.
    EXPECT_NEAR(road->vertices()[5].uv.y, 3.0f, 1e-4f);
    for (const Vertex& v : road->vertices())
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));

    EXPECT_TRUE(Mesh::RoadStrip({{0, 0, 0}}, 4.0f)->indices().empty()) << "one point makes no road";
}

TEST(MeshTest, HeightfieldSpreadsItsGridAndTiltsItsNormals) {
    // 3 x 2 grid rising along X: 0, 0.5, 1 on both rows.
    const std::vector<float> heights = {0, 0.5f, 1, 0, 0.5f, 1};
    const auto field = Mesh::Heightfield(heights, 3, 2, {20, 10, 8});
    ExpectWellFormed(*field, "heightfield");
    ExpectBounds(*field, {-10, 0, -4}, {10, 10, 4}, "heightfield");
    EXPECT_EQ(field->indices().size(), 2u * 1u * 6u);
    // The slope rises 10 m over 20 m along +X: normals lean towards -X.
    const glm::vec3 n = field->vertices()[1].normal;
    EXPECT_LT(n.x, -0.1f);
    EXPECT_GT(n.y, 0.5f);
    // The texture once over the grid, or repeated every 5 m x 2 m.
    EXPECT_EQ(field->vertices()[5].uv, glm::vec2(1, 1));
    EXPECT_EQ(Mesh::Heightfield(heights, 3, 2, {20, 10, 8}, {5, 2})->vertices()[5].uv, glm::vec2(4, 4));

    struct Bad {
        const char* what;
        std::vector<float> heights;
        int columns, rows;
    } bad[] = {
        {"too few heights", {0, 1, 2}, 2, 2},
        {"one column", {0, 1}, 1, 2},
        {"no rows", {}, 3, 0},
    };
    for (const Bad& b : bad)
        EXPECT_TRUE(Mesh::Heightfield(b.heights, b.columns, b.rows, {1, 1, 1})->indices().empty())
            << b.what;
}

TEST(MeshTest, RenderersShareUnitMeshesAndRebuildFromTheirFields) {
    World world;
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->size = {1, 2, 3};
    b->size = {30, 40, 50};
    EXPECT_EQ(a->sharedMesh(), b->sharedMesh()) << "boxes of any size share one mesh";

    b->mesh = MeshKind::Heightfield;
    b->heights = {0, 0, 1, 1};
    b->columns = 2;
    b->Rebuild();
    EXPECT_NE(a->sharedMesh(), b->sharedMesh());
    EXPECT_EQ(b->sharedMesh()->indices().size(), 6u);

    // Unusable fields draw nothing instead of failing.
    b->columns = 3;
    b->Rebuild();
    EXPECT_TRUE(b->sharedMesh()->indices().empty());

    auto custom = Mesh::Box({1, 1, 1});
    a->SetMesh(custom);
    a->Rebuild();
    EXPECT_EQ(a->sharedMesh(), custom) << "Rebuild keeps a mesh given in code";
}

TEST(MeshTest, EnabledRenderersAreListedUntilDisabledOrDestroyed) {
    World world;
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* bObject = GameObject::Create("B");
    bObject->AddComponent<MeshRenderer>();
    auto* c = GameObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::all().size(), 3u);
    a->SetEnabled(false);
    bObject->SetActive(false);
    EXPECT_EQ(MeshRenderer::all(), std::vector<MeshRenderer*>{c});
    bObject->SetActive(true);
    Destroy(c->gameObject());
    world.Frame(0.016f);
    ASSERT_EQ(MeshRenderer::all().size(), 1u);
    EXPECT_EQ(MeshRenderer::all()[0]->gameObject(), bObject);
}

}  // namespace
}  // namespace eng
