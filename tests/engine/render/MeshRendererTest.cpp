// A renderer's texture path is read under the content folder and may not leave it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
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

}  // namespace
}  // namespace eng
