// GLUIBackend's sorting of the UI's triangles: what may skip the texture look-up, what may
// skip blending, what need not be drawn at all. Drawing them wrongly shows (a picture drawn
// flat, a translucent panel drawn solid), so every kind is checked both ways.

#include <gtest/gtest.h>

#include "engine/ui/GLUIBackend.h"

namespace eng {
namespace {

using Kind = GLUIBackend::TriangleKind;

const ImVec2 kWhite{0.25f, 0.5f};  // the atlas's white texel
const ImVec2 kGlyph{0.75f, 0.1f};

ImDrawVert Corner(ImVec2 uv, ImU32 alpha) {
    return ImDrawVert{ImVec2(0, 0), uv, IM_COL32(40, 50, 60, alpha)};
}

TEST(GLUIBackendTest, TrianglesAreDrawnFlatOpaqueTexturedOrNotAtAll) {
    struct Case {
        const char* what;
        ImVec2 uv[3];
        ImU32 alpha[3];
        bool fontAtlas;
        Kind expected;
    };
    const Case cases[] = {
        {"a solid panel", {kWhite, kWhite, kWhite}, {255, 255, 255}, true, Kind::Opaque},
        {"a translucent panel", {kWhite, kWhite, kWhite}, {153, 153, 153}, true, Kind::Flat},
        {"an anti-aliased edge, fading out", {kWhite, kWhite, kWhite}, {255, 0, 0}, true, Kind::Flat},
        {"a glyph", {kGlyph, kGlyph, kWhite}, {255, 255, 255}, true, Kind::Textured},
        {"a picture (its own texture, whatever the uv)", {kWhite, kWhite, kWhite}, {255, 255, 255},
         false, Kind::Textured},
        {"a fully faded panel", {kWhite, kWhite, kWhite}, {0, 0, 0}, true, Kind::Hidden},
        {"a fully faded picture", {kGlyph, kGlyph, kGlyph}, {0, 0, 0}, false, Kind::Hidden},
    };
    for (const Case& c : cases) {
        const Kind kind = GLUIBackend::Classify(Corner(c.uv[0], c.alpha[0]), Corner(c.uv[1], c.alpha[1]),
                                                Corner(c.uv[2], c.alpha[2]), kWhite, c.fontAtlas);
        EXPECT_EQ(kind, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace eng
