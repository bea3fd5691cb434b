// Draws the job board's pictures of the trailer variants, one PNG each, side views facing
// left (the hitch end), on a transparent background:
//   trailer_0.png  box van          trailer_2.png  flatbed with steel beams and crates
//   trailer_1.png  tanker           trailer_3.png  container carrier
//   trailer_4.png  log carrier
// Usage: trailer_pictures OUTDIR          writes the pictures
//        trailer_pictures --check DIR TMP  fails unless DIR holds exactly what it draws
//
// Each pixel is the mean of 4 x 4 samples, so edges are smooth and the output is the same on
// every machine (no floating-point state beyond plain arithmetic).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"

namespace {

constexpr int kWidth = 152;
constexpr int kHeight = 88;
constexpr int kSamples = 4;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Colour(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

Rgba Shade(Rgba c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// A picture is a function from a point (pixels, y down) to its colour; later layers win.
using Layer = std::function<bool(float x, float y, Rgba& out)>;

bool InRect(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A horizontal capsule: a rectangle with round ends.
bool InCapsule(float x, float y, float x0, float y0, float x1, float y1) {
    const float r = (y1 - y0) / 2.0f;
    const float cy = y0 + r;
    if (InRect(x, y, x0 + r, y0, x1 - r, y1)) return true;
    return InCircle(x, y, x0 + r, cy, r) || InCircle(x, y, x1 - r, cy, r);
}

// What every trailer stands on: the frame, the landing leg and three axles.
std::vector<Layer> Undercarriage() {
    const Rgba frame = Colour(48, 52, 58);
    const Rgba tyre = Colour(28, 30, 33);
    const Rgba rim = Colour(170, 176, 184);
    return {
        [=](float x, float y, Rgba& out) {
            if (!InRect(x, y, 8, 58, 148, 63) && !InRect(x, y, 38, 63, 42, 74) &&
                !InRect(x, y, 34, 72, 46, 75))
                return false;
            out = frame;
            return true;
        },
        [=](float x, float y, Rgba& out) {
            for (float cx : {100.0f, 119.0f, 138.0f}) {
                if (InCircle(x, y, cx, 71, 4)) return out = rim, true;
                if (InCircle(x, y, cx, 71, 9)) return out = tyre, true;
            }
            return false;
        },
    };
}

// The bare deck of a flatbed or a log carrier.
Layer Deck() {
    return [](float x, float y, Rgba& out) {
        if (!InRect(x, y, 8, 52, 148, 58)) return false;
        out = Colour(70, 75, 82);
        return true;
    };
}

std::vector<Layer> BoxVan() {
    const Rgba body = Colour(232, 237, 243);
    const Rgba stripe = Colour(242, 160, 7);
    const Rgba edge = Colour(120, 130, 142);
    return {[=](float x, float y, Rgba& out) {
        if (!InRect(x, y, 8, 12, 148, 58)) return false;
        const bool border = !InRect(x, y, 10, 14, 146, 56);
        out = border ? edge : InRect(x, y, 10, 38, 146, 45) ? stripe : body;
        if (!border && static_cast<int>(x) % 28 == 0) out = Shade(body, 0.9f);  // panel seams
        return true;
    }};
}

std::vector<Layer> Tanker() {
    const Rgba steel = Colour(176, 184, 194);
    return {
        [=](float x, float y, Rgba& out) {
            if (!InCapsule(x, y, 12, 20, 148, 58)) return false;
            // Lit from above: brighter at the top of the barrel.
            const float t = (y - 20.0f) / 38.0f;
            out = Shade(steel, 1.25f - 0.55f * t);
            if (static_cast<int>(x) == 56 || static_cast<int>(x) == 104) out = Shade(steel, 0.7f);
            return true;
        },
        [=](float x, float y, Rgba& out) {
            if (!InRect(x, y, 40, 16, 120, 19) && !InRect(x, y, 60, 13, 66, 20) &&
                !InRect(x, y, 96, 13, 102, 20))
                return false;
            out = Colour(90, 96, 104);
            return true;
        },
    };
}

std::vector<Layer> LogCarrier() {
    const Rgba wood = Colour(150, 98, 52);
    return {
        Deck(),
        [=](float x, float y, Rgba& out) {
            // Four rows of logs; each row a little lighter than the one below it.
            for (int row = 0; row < 4; ++row) {
                const float y0 = 44.0f - 8.0f * static_cast<float>(row);
                if (InCapsule(x, y, 12.0f + 3.0f * row, y0, 144.0f - 2.0f * row, y0 + 8.0f)) {
                    out = Shade(wood, 0.85f + 0.08f * static_cast<float>(row));
                    if (std::fmod(x * 0.37f + y0, 11.0f) < 0.8f) out = Shade(wood, 0.7f);
                    return true;
                }
            }
            return false;
        },
        [=](float x, float y, Rgba& out) {
            for (float post : {14.0f, 56.0f, 98.0f, 140.0f})
                if (InRect(x, y, post, 18, post + 3, 52)) return out = Colour(40, 44, 50), true;
            return false;
        },
    };
}

// Steel beams along the front of the deck and two crates at the back, behind a headboard.
std::vector<Layer> SteelFlatbed() {
    const Rgba steel = Colour(118, 126, 138);
    const Rgba crate = Colour(184, 140, 84);
    return {
        Deck(),
        [=](float x, float y, Rgba& out) {
            if (InRect(x, y, 9, 26, 13, 52)) return out = Colour(60, 64, 70), true;  // headboard
            for (int row = 0; row < 2; ++row) {
                const float y0 = 44.0f - 8.0f * static_cast<float>(row);
                if (InRect(x, y, 14.0f + 4.0f * row, y0, 90.0f - 4.0f * row, y0 + 8.0f)) {
                    out = Shade(steel, 0.9f + 0.12f * static_cast<float>(row));
                    if (std::fmod(y - y0, 8.0f) < 1.0f) out = Shade(steel, 0.65f);
                    return true;
                }
            }
            return false;
        },
        [=](float x, float y, Rgba& out) {
            const bool big = InRect(x, y, 96, 30, 122, 52), small = InRect(x, y, 124, 34, 146, 52);
            if (!big && !small) return false;
            out = crate;
            if (std::fmod(y, 7.0f) < 1.2f) out = Shade(crate, 0.75f);  // slats
            if (InRect(x, y, 100, 38, 142, 40)) out = Colour(242, 160, 7);  // the strap
            return true;
        },
    };
}

std::vector<Layer> Container() {
    const Rgba paint = Colour(214, 96, 38);
    return {[=](float x, float y, Rgba& out) {
        if (!InRect(x, y, 10, 10, 146, 58)) return false;
        const bool border = !InRect(x, y, 12, 12, 144, 56);
        out = border ? Shade(paint, 0.6f) : paint;
        if (!border && static_cast<int>(x) % 6 < 2) out = Shade(paint, 0.82f);  // ribs
        if (InRect(x, y, 20, 20, 60, 30)) out = Colour(245, 245, 245);         // name plate
        return true;
    }};
}

std::vector<uint8_t> Draw(const std::vector<Layer>& top) {
    std::vector<Layer> layers = Undercarriage();
    layers.insert(layers.end(), top.begin(), top.end());
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            Rgba sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    Rgba colour;
                    for (const Layer& layer : layers) {
                        Rgba c;
                        if (layer(x, y, c)) colour = c;
                    }
                    // Premultiplied, so transparent samples do not darken the edges.
                    sum.r += colour.r * colour.a;
                    sum.g += colour.g * colour.a;
                    sum.b += colour.b * colour.a;
                    sum.a += colour.a;
                }
            }
            const size_t i = static_cast<size_t>((py * kWidth + px) * 4);
            const float n = kSamples * kSamples;
            const auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            const float alpha = sum.a / n;
            rgba[i + 0] = byte(alpha > 0 ? sum.r / sum.a : 0);
            rgba[i + 1] = byte(alpha > 0 ? sum.g / sum.a : 0);
            rgba[i + 2] = byte(alpha > 0 ? sum.b / sum.a : 0);
            rgba[i + 3] = byte(alpha);
        }
    }
    return rgba;
}

std::vector<std::vector<Layer>> Variants() {
    return {BoxVan(), Tanker(), SteelFlatbed(), Container(), LogCarrier()};
}

std::string FileName(size_t variant) {
    return "trailer_" + std::to_string(variant) + ".png";
}

bool WriteAll(const std::filesystem::path& dir) {
    const auto variants = Variants();
    for (size_t v = 0; v < variants.size(); ++v) {
        std::string error;
        if (!eng::WritePng((dir / FileName(v)).string(), kWidth, kHeight, Draw(variants[v]), false,
                           error)) {
            std::fprintf(stderr, "trailer_pictures: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WriteAll(argv[1]) ? 0 : 1;
    if (argc == 4 && std::string(argv[1]) == "--check") {
        const std::filesystem::path checked = argv[2];
        const std::filesystem::path fresh = std::filesystem::path(argv[3]) / "drawn";
        std::filesystem::create_directories(fresh);
        if (!WriteAll(fresh)) return 1;
        int stale = 0;
        for (size_t v = 0; v < Variants().size(); ++v) {
            if (Read(checked / FileName(v)) != Read(fresh / FileName(v))) {
                std::fprintf(stderr, "trailer_pictures: %s differs from what the program draws\n",
                             (checked / FileName(v)).c_str());
                ++stale;
            }
        }
        return stale == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: trailer_pictures OUTDIR | trailer_pictures --check DIR TMPDIR\n");
    return 2;
}
