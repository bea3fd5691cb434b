// A renderer's texture path is read under the content folder and may not leave it; a texture
// laid in metres keeps its scale on every face, whatever the renderer's size.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// content/inside.png, and outside.png beside the content folder: both real pictures.
class MeshRendererTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "content");
        std::string error;
        const std::vector<uint8_t> pixel = {10, 20, 30, 255};
        ASSERT_TRUE(WritePng((root / "content" / "inside.png").string(), 1, 1, pixel, false, error));
        ASSERT_TRUE(WritePng((root / "outside.png").string(), 1, 1, pixel, false, error));
        MeshRenderer::SetTextureRoot((root / "content").string());
    }
    void TearDown() override { MeshRenderer::SetTextureRoot(""); }

    const test::TempFolder dir{"cargohaul-mesh-renderer-texture"};
    const fs::path& root = dir.path;
    World world;
};

TEST_F(MeshRendererTextureTest, PathsLeavingTheContentFolderAreRefused) {
    const std::string outsideFolder[] = {"../outside.png", "sub/../../outside.png",
                                         (root / "outside.png").string()};
    for (const std::string& path : outsideFolder) {
        test::LogCapture log;
        auto* renderer = GameObject::Create("Wall")->AddComponent<MeshRenderer>();
        renderer->texture = path;
        EXPECT_EQ(renderer->textureAsset(), nullptr) << path;
        EXPECT_TRUE(log.Contains("the path must stay inside the content folder")) << path;
        EXPECT_TRUE(log.Contains("Wall")) << "names the object";
    }
}

TEST_F(MeshRendererTextureTest, PathInsideTheContentFolderLoads) {
    auto* renderer = GameObject::Create("Wall")->AddComponent<MeshRenderer>();
    renderer->texture = "inside.png";
    ASSERT_NE(renderer->textureAsset(), nullptr);
}

// The span of texture coordinates over the vertices whose normal is `normal`.
struct UvSpan {
    glm::vec2 min{1e9f}, max{-1e9f};
};
UvSpan FaceUvs(const Mesh& mesh, const glm::vec3& normal) {
    UvSpan span;
    for (const Vertex& v : mesh.vertices())
        if (glm::dot(v.normal, normal) > 0.99f) {
            span.min = glm::min(span.min, v.uv);
            span.max = glm::max(span.max, v.uv);
        }
    return span;
}

TEST(MeshRendererTextureScale, RepeatsEveryScaleMetresFromTheLowestCorner) {
    World world;
    auto* road = GameObject::Create("Road")->AddComponent<MeshRenderer>();
    road->size = {10, 6.4f, 40};
    road->textureScale = {10, 3.2f};
    const Mesh& mesh = *road->sharedMesh();
    struct Case {
        glm::vec3 normal;
        glm::vec2 repeats;  // across the face, then up it (or along z on top)
    } const cases[] = {
        {{0, 1, 0}, {1, 12.5f}},  // top: once across the width, 40 m / 3.2 m along
        {{1, 0, 0}, {4, 2}},      // a side: 40 m / 10 m along z, two storeys up
        {{0, 0, 1}, {1, 2}},      // an end
    };
    for (const Case& c : cases) {
        const UvSpan span = FaceUvs(mesh, c.normal);
        EXPECT_NEAR(span.min.x, 0, 1e-4) << c.normal.x << c.normal.y << c.normal.z;
        EXPECT_NEAR(span.min.y, 0, 1e-4);
        EXPECT_NEAR(span.max.x, c.repeats.x, 1e-4);
        EXPECT_NEAR(span.max.y, c.repeats.y, 1e-4);
    }
    EXPECT_NEAR(road->worldBounds().size().z, 40, 1e-3) << "the shape keeps its size";
}

TEST(MeshRendererTextureScale, WithoutAScaleBoxesShareTheUnitMesh) {
    World world;
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->size = {2, 3, 4};
    b->size = {5, 6, 7};
    EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
    b->textureScale = {1, 1};
    b->Rebuild();
    EXPECT_NE(a->sharedMesh(), b->sharedMesh());
}

}  // namespace
}  // namespace eng
