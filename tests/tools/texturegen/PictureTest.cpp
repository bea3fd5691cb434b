// The painted textures' brushes: noise that tiles (what the world repeats every few metres
// shows no seam), façades whose windows alone glow, a font that names what it lacks.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Picture.h"
#include "Textures.h"

namespace texturegen {
namespace {

TEST(TiledNoise, RepeatsAfterItsPeriod) {
    struct Case {
        float x, y;
        int cell, period;
    } const cases[] = {
        {0, 0, 16, 4}, {3.5f, 60.25f, 16, 4}, {31, 7, 8, 8}, {1, 2, 32, 4},
    };
    for (const Case& c : cases) {
        const float span = static_cast<float>(c.cell * c.period);
        EXPECT_FLOAT_EQ(TiledNoise(c.x, c.y, c.cell, c.period, 5), TiledNoise(c.x + span, c.y, c.cell, c.period, 5));
        EXPECT_FLOAT_EQ(TiledNoise(c.x, c.y, c.cell, c.period, 5), TiledNoise(c.x, c.y - span, c.cell, c.period, 5));
        // Each octave halves its cells and doubles its period: the sum repeats over the same span.
        EXPECT_FLOAT_EQ(TiledFbm(c.x, c.y, c.cell, c.period, 5), TiledFbm(c.x + span, c.y + span, c.cell, c.period, 5));
    }
}

// A façade keeps its glow mask in alpha: most of it wall (1), some windows lit at dusk (below 1).
TEST(WorldTextures, FacadesGlowInTheirWindowsOnly) {
    int facades = 0;
    for (const PictureFile& file : WorldTextures()) {
        if (file.path.find("facade_") == std::string::npos) continue;
        ++facades;
        const Picture p = file.paint();
        int glowing = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) glowing += p.at(x, y).a < 0.99f;
        const float share = static_cast<float>(glowing) / static_cast<float>(p.width() * p.height());
        EXPECT_GT(share, 0.01f) << file.path << ": some windows light up";
        EXPECT_LT(share, 0.6f) << file.path << ": the walls do not";
    }
    EXPECT_EQ(facades, 5);
}

TEST(Picture, TextRefusesALetterTheFontLacks) {
    Picture p(32, 16);
    EXPECT_THROW(p.Text("a?", 16, 2, 1, Rgba{}), std::runtime_error);
}

}  // namespace
}  // namespace texturegen
