// Pictures on the CPU side: a PNG written and read back, and the errors that name the file.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

TEST(TextureTest, PngWrittenBottomUpReadsBackTopDown) {
    // 2 x 2: bottom row red, green; top row blue, white (the order GL reads pixels in).
    const std::vector<uint8_t> bottomUp = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 255};
    const test::TempFolder dir("cargohaul-texture");
    const std::string path = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, 2, 2, bottomUp, true, error)) << error;
    const auto texture = Texture::Load(path, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    const std::vector<uint8_t> topDown = {0,   0, 255, 255, 255, 255, 255, 255,
                                          255, 0, 0,   255, 0,   255, 0,   255};
    EXPECT_EQ(texture->pixels(), topDown);
    EXPECT_EQ(texture->glId(), 0u) << "no GL context: nothing uploaded";
}

TEST(TextureTest, FailuresNameTheFile) {
    std::string error;
    EXPECT_FALSE(Texture::Load("/nonexistent/road.png", error));
    EXPECT_NE(error.find("/nonexistent/road.png"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", 1, 1, {0, 0, 0, 255}, false, error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(WritePng("short.png", 4, 4, {0, 0, 0, 255}, false, error)) << "too few bytes";
    EXPECT_NE(error.find("4x4"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
