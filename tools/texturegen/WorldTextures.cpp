// The world's textures. Sizes are small (64 or 128 texels a side) and every one tiles: the
// game runs on software renderers too, where each texel fetched costs. Where the content lays
// them (the metres one repeat covers, MeshRenderer.textureScale):
//   grass, sand, mud, ground      8 x 8 m        asphalt          8 x 8 m
//   road_street, road_highway     the road's width across (10 m), 8 m along: the markings
//   pavement                      2 x 2 m        roof_flat        8 x 8 m
//   facade_house    2 bays of 4 m, 2 storeys of 3.2 m      facade_shop   a 6 m shop front, one storey
//   facade_office   3 bays of 4 m, 4 storeys (12 x 12.8 m)  facade_tower  4 bays of 2 m, 4 storeys
//   facade_warehouse 8 x 6.4 m
//   clouds          the sky's cloud layer (alpha: how thick)
// Façades keep a glow mask in alpha (1 wall, lower a window that lights up at dusk; each
// window its own, so a lit city is not a grid of identical lights).

#include <cmath>

#include "Textures.h"

namespace texturegen {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A surface of two colours mixed by tiled noise, with a fine speckle.
Picture Mottled(int size, const char* dark, const char* light, int cell, uint32_t seed, float speckle) {
    Picture p(size, size);
    const Rgba a = Hex(dark), b = Hex(light);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = TiledFbm(static_cast<float>(x), static_cast<float>(y), cell, size / cell, seed);
            const float grain = (Hash(x, y, seed + 99) - 0.5f) * speckle;
            p.at(x, y) = Shade(Mix(a, b, n), 1.0f + grain);
        }
    return p;
}

Picture Grass() {
    Picture p = Mottled(64, "#4F7A3A", "#7FA556", 16, 11, 0.22f);
    // Tufts: a few short darker and paler strokes.
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(Hash(i, 1, 12) * 64), y = static_cast<int>(Hash(i, 2, 12) * 64);
        p.WrappedRect(x, y, x + 1, y + 2, Hash(i, 3, 12) < 0.5f ? Hex("#3E6330") : Hex("#93B866"));
    }
    return p;
}

Picture Sand() {
    Picture p = Mottled(64, "#C2A46C", "#DCC48E", 16, 21, 0.12f);
    // Wind ripples across: gentle bands bent by the noise.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float bend = TiledNoise(static_cast<float>(x), static_cast<float>(y), 16, 4, 22) * 2.0f;
            const float ripple = std::sin((static_cast<float>(y) / 64.0f * 8.0f + bend) * kTwoPi);
            p.at(x, y) = Shade(p.at(x, y), 1.0f + ripple * 0.05f);
        }
    return p;
}

Picture Mud() {
    Picture p = Mottled(64, "#4A3624", "#7A5C3E", 16, 31, 0.15f);
    // Puddles where the coarse noise dips: darker and smoother, with a pale rim.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float n = TiledNoise(static_cast<float>(x), static_cast<float>(y), 16, 4, 32);
            if (n < 0.3f) p.at(x, y) = Mix(p.at(x, y), Hex("#2E2418"), 0.7f);
            else if (n < 0.34f) p.at(x, y) = Mix(p.at(x, y), Hex("#8C7050"), 0.5f);
        }
    return p;
}

Picture Asphalt(int width, int height, uint32_t seed) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float n = TiledFbm(static_cast<float>(x), static_cast<float>(y), 16, width / 16, seed);
            const float grain = Hash(x, y, seed + 7);
            float v = 0.19f + n * 0.05f + (grain - 0.5f) * 0.06f;
            if (grain > 0.985f) v += 0.12f;  // a pale stone in the mix
            p.at(x, y) = {v, v * 1.02f, v * 1.08f, 1.0f};
        }
    return p;
}

// A road 10 m across (128 texels) and 8 m along (128 texels): the edge lines and the centre.
// Paint is a little worn: each texel of a line lets some asphalt through.
Picture Road(bool highway) {
    Picture p = Asphalt(128, 128, highway ? 41 : 42);
    constexpr float kTexelsPerMetre = 12.8f;
    auto line = [&](float centre, float width, int from, int to, const char* colour) {
        const int x0 = static_cast<int>(std::lround((centre - width / 2) * kTexelsPerMetre));
        const int x1 = static_cast<int>(std::lround((centre + width / 2) * kTexelsPerMetre));
        for (int y = from; y < to; ++y)
            for (int x = x0; x < x1; ++x) p.Blend(x, y, Hex(colour), 0.8f + Hash(x, y, 43) * 0.2f);
    };
    for (float edge : {0.45f, 9.55f}) line(edge, 0.2f, 0, 128, "#E8E8E0");
    if (highway) {
        line(4.85f, 0.16f, 0, 128, "#F2C94C");
        line(5.15f, 0.16f, 0, 128, "#F2C94C");
    } else {
        line(5.0f, 0.2f, 0, 48, "#E8E8E0");  // 3 m of line, 5 m of gap
    }
    return p;
}

// Square slabs half a metre a side (16 texels of 64 over 2 m), each a shade of its own.
Picture Pavement() {
    Picture p(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float slab = Hash(x / 16, y / 16, 51);
            const float v = 0.64f + slab * 0.06f + (Hash(x, y, 52) - 0.5f) * 0.05f;
            const bool joint = x % 16 == 0 || y % 16 == 0;
            p.at(x, y) = joint ? Rgba{0.48f, 0.47f, 0.45f, 1} : Rgba{v, v * 0.99f, v * 0.95f, 1};
        }
    return p;
}

Picture FlatRoof() {
    return Mottled(64, "#6C6A66", "#8A8680", 8, 61, 0.25f);
}

// Wall plaster: near white, so the palette's colour (the renderer's tint) shows through.
void Plaster(Picture& p, uint32_t seed) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const float n = TiledFbm(static_cast<float>(x), static_cast<float>(y), 16, p.width() / 16, seed);
            const float v = 0.86f + n * 0.1f + (Hash(x, y, seed + 1) - 0.5f) * 0.04f;
            p.at(x, y) = {v, v, v * 0.98f, 1};
        }
}

// A window: frame, glass graded darker to the top (the sky it mirrors), a sill; its glow mask
// from `lit` (0 dark all evening, up to 1 brightly lit).
void Window(Picture& p, int x0, int y0, int x1, int y1, float lit, const char* glass) {
    p.Rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, Hex("#E9E6DE"));
    for (int y = y0; y < y1; ++y) {
        const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(y1 - y0 - 1, 1));
        p.Rect(x0, y, x1, y + 1, Mix(Shade(Hex(glass), 0.7f), Hex(glass), t));
    }
    p.Rect(x0 - 2, y1 + 1, x1 + 2, y1 + 3, Hex("#CFCBC2"));
    p.Alpha(x0, y0, x1, y1, 1.0f - lit);
}

// How brightly a window is lit at dusk: a third stay dark, the rest from warm to bright.
float Lit(int i, int j, uint32_t seed) {
    const float r = Hash(i, j, seed);
    return r < 0.33f ? 0.0f : 0.55f + (r - 0.33f) * 0.67f;
}

// Two bays of 4 m by two storeys of 3.2 m (128 x 128 texels over 8 x 6.4 m).
Picture HouseFacade() {
    Picture p(128, 128);
    Plaster(p, 71);
    for (int storey = 0; storey < 2; ++storey)
        for (int bay = 0; bay < 2; ++bay) {
            const int x0 = bay * 64 + 20, top = storey * 64 + 14;  // 1.5 m wide, 1.5 m high
            Window(p, x0, top, x0 + 24, top + 30, Lit(bay, storey, 72), "#5D7A94");
            p.Rect(x0 + 11, top, x0 + 13, top + 30, Hex("#E9E6DE"));  // the mullion
        }
    return p;
}

// A shop front, 6 m across, one storey (128 x 64 texels): a sign band, a wide lit window and a door.
Picture ShopFacade() {
    Picture p(128, 64);
    Plaster(p, 81);
    p.Rect(0, 0, 128, 10, Hex("#3B4A5A"));  // the sign band
    for (int i = 0; i < 6; ++i) p.Rect(10 + i * 18, 3, 20 + i * 18, 7, Hex("#F2E3B3"));
    Window(p, 8, 16, 84, 58, 1.0f, "#6F90A8");
    p.Rect(45, 16, 47, 58, Hex("#E9E6DE"));
    p.Rect(96, 18, 118, 64, Hex("#4A3A2E"));  // the door
    p.Rect(99, 22, 115, 46, Hex("#6F90A8"));
    p.Alpha(99, 22, 115, 46, 0.2f);
    return p;
}

// Ribbon windows: three bays of 4 m by four storeys (128 x 128 texels over 12 x 12.8 m).
Picture OfficeFacade() {
    Picture p(128, 128);
    Plaster(p, 91);
    for (int storey = 0; storey < 4; ++storey) {
        const int top = storey * 32 + 9;
        p.Rect(0, top - 2, 128, top, Hex("#C8C4BC"));
        for (int pane = 0; pane < 8; ++pane) {
            const int x0 = pane * 16 + 2;
            Window(p, x0, top, x0 + 13, top + 16, Lit(pane / 2, storey, 92), "#4E6E8A");
        }
    }
    return p;
}

// A curtain wall of glass: four 2 m bays by four storeys (128 x 128 texels over 8 x 12.8 m).
Picture TowerFacade() {
    Picture p(128, 128, Hex("#D6DCE0"));
    for (int storey = 0; storey < 4; ++storey)
        for (int bay = 0; bay < 4; ++bay) {
            const int x0 = bay * 32 + 2, top = storey * 32 + 3;
            const float lit = Lit(bay, storey, 102);
            for (int y = top; y < top + 27; ++y) {
                const float t = static_cast<float>(y - top) / 26.0f;
                p.Rect(x0, y, x0 + 28, y + 1, Mix(Hex("#5F86A8"), Hex("#2F4A66"), t * 0.8f));
            }
            p.Alpha(x0, top, x0 + 28, top + 27, 1.0f - lit * 0.8f);
        }
    return p;
}

// Corrugated metal, 8 x 6.4 m (128 x 128): ribs every 20 cm, a strip of high windows.
Picture WarehouseFacade() {
    Picture p(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float rib = std::sin(static_cast<float>(x) / 128.0f * 40.0f * kTwoPi);
            const float v = 0.8f + rib * 0.06f + (Hash(x, y, 111) - 0.5f) * 0.03f;
            p.at(x, y) = {v, v, v * 1.02f, 1};
        }
    for (int bay = 0; bay < 4; ++bay) Window(p, bay * 32 + 6, 12, bay * 32 + 26, 22, bay % 3 ? 0.7f : 0.0f, "#7D95A8");
    p.Rect(0, 120, 128, 128, Hex("#8E8E88"));  // the plinth
    return p;
}

// Soft cumulus on a clear sky: white, its alpha the cloud's thickness.
Picture Clouds() {
    Picture p(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float n = TiledFbm(static_cast<float>(x), static_cast<float>(y), 32, 4, 121);
            const float thick = std::clamp((n - 0.5f) * 3.5f, 0.0f, 1.0f);
            const float shade = 1.0f - thick * 0.15f;
            p.at(x, y) = {shade, shade, shade * 1.02f, thick};
        }
    return p;
}

// The city's speed-limit sign: a white plate with a black rim, "SPEED LIMIT" over the limit
// the road rules fine above (100 km/h), and "KM/H" under it.
Picture SpeedLimit() {
    Picture p(96, 120, Hex("#F5F5F0"));
    const Rgba ink = Hex("#141414");
    p.Rect(0, 0, 96, 5, ink);
    p.Rect(0, 115, 96, 120, ink);
    p.Rect(0, 0, 5, 120, ink);
    p.Rect(91, 0, 96, 120, ink);
    p.Text("SPEED", 48, 10, 2, ink);
    p.Text("LIMIT", 48, 28, 2, ink);
    p.Text("100", 48, 50, 5, ink);
    p.Text("KM/H", 48, 95, 2, ink);
    return p;
}

}  // namespace

std::vector<PictureFile> WorldTextures() {
    return {
        {"textures/grass.png", true, Grass},
        {"textures/sand.png", true, Sand},
        {"textures/mud.png", true, Mud},
        {"textures/asphalt.png", true, [] { return Asphalt(64, 64, 40); }},
        {"textures/road_street.png", true, [] { return Road(false); }},
        {"textures/road_highway.png", true, [] { return Road(true); }},
        {"textures/pavement.png", true, Pavement},
        {"textures/roof_flat.png", true, FlatRoof},
        {"textures/facade_house.png", true, HouseFacade},
        {"textures/facade_shop.png", true, ShopFacade},
        {"textures/facade_office.png", true, OfficeFacade},
        {"textures/facade_tower.png", true, TowerFacade},
        {"textures/facade_warehouse.png", true, WarehouseFacade},
        {"textures/clouds.png", true, Clouds},
        {"textures/speed_limit_100.png", true, SpeedLimit},
    };
}

}  // namespace texturegen
