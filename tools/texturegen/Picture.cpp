/*
 * Draws small RGBA images in memory with float channels and turns them into bytes. Rectangles,
 * discs, rings and bitmap text all end in Blend, which composites one colour onto one pixel, while
 * Alpha writes opacity directly. Shapes land in call order, so later ones cover earlier ones. The
 * free functions supply colours and repeatable noise that depends only on its arguments, so the
 * same seed gives the same texture. Bytes reads the finished pixels without changing them.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace texturegen {
namespace {

// 5 x 7 glyphs, a row a string, top row first.
const std::map<char, std::vector<const char*>>& Font() {
    // Built once, on the first call. Text indexes seven rows of five characters without checking,
    // so a new glyph must have exactly that shape. There are no lower-case entries.
    static const std::map<char, std::vector<const char*>> font = {
        {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
        {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
        {'C', {"01111", "10000", "10000", "10000", "10000", "10000", "01111"}},
        {'D', {"11110", "10001", "10001", "10001", "10001", "10001", "11110"}},
        {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
        {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
        {'G', {"01111", "10000", "10000", "10011", "10001", "10001", "01111"}},
        {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
        {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
        {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
        {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
        {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
        {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
        {'N', {"10001", "11001", "10101", "10011", "10001", "10001", "10001"}},
        {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
        {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
        {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
        {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
        {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
        {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
        {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
        {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
        {'W', {"10001", "10001", "10001", "10101", "10101", "11011", "10001"}},
        {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
        {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
        {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
        {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
        {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
        {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
        {'3', {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
        {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
        {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
        {'6', {"01110", "10000", "10000", "11110", "10001", "10001", "01110"}},
        {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
        {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
        {'9', {"01110", "10001", "10001", "01111", "00001", "00001", "01110"}},
        {'/', {"00001", "00010", "00010", "00100", "01000", "01000", "10000"}},
        {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
        {'.', {"00000", "00000", "00000", "00000", "00000", "01100", "01100"}},
        {'$', {"00100", "01111", "10100", "01110", "00101", "11110", "00100"}},
        {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
        {' ', {"00000", "00000", "00000", "00000", "00000", "00000", "00000"}},
    };
    return font;
}

// Maps any integer into 0..n-1 for positive n. C++ remainders keep the sign of v, hence the second
// step: -1 with n = 16 gives -1, then 15.
int Wrap(int v, int n) {
    return ((v % n) + n) % n;
}

// Eases 0..1 with zero slope at both ends, so neighbouring noise cells join without a visible
// crease. 0.25 becomes 0.15625, and 0.5 stays 0.5.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Rgba Hex(const char* text) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    // Six digits match three fields and leave alpha at 255, so "#FF8000" is opaque; eight digits
    // set alpha too.
    const int read = std::sscanf(text, "#%02x%02x%02x%02x", &r, &g, &b, &a);
    if (read != 3 && read != 4) throw std::runtime_error(std::string("bad colour ") + text);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Factors above 1 brighten until a channel clips at 1, which can shift the hue. Alpha is left
// alone.
Rgba Shade(const Rgba& c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

float Hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic makes overflow wrap in a defined way, also for negative coordinates.
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // Keeps 24 bits because a float holds such integers exactly; the result spans 0 to 1, both
    // included.
    return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}

// Interpolates between hashed values at the four corners of a lattice cell. period counts cells,
// not pixels, so the pattern repeats every cell * period pixels: with cell 16 and period 4, x = 72
// lies halfway between corners 4 and 5, which wrap to 0 and 1, just as for x = 8.
float TiledNoise(float x, float y, int cell, int period, uint32_t seed) {
    const float fx = x / static_cast<float>(cell), fy = y / static_cast<float>(cell);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = Smooth(fx - static_cast<float>(ix)), ty = Smooth(fy - static_cast<float>(iy));
    auto corner = [&](int dx, int dy) { return Hash(Wrap(ix + dx, period), Wrap(iy + dy, period), seed); };
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

// Sums up to four octaves, each at half the strength of the one before, and divides by the total
// weight to stay within 0..1. cell must start at 1 or more, or no octave runs and the weight is
// zero.
float TiledFbm(float x, float y, int cell, int period, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < 4 && cell >= 1; ++octave) {
        sum += TiledNoise(x, y, cell, period, seed + static_cast<uint32_t>(octave)) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        // Halving cell while doubling period keeps the repeat distance: 16 * 4 and 8 * 8 are both
        // 64. This holds only while cell divides evenly. Starting at 4, the loop stops after cells
        // 4, 2 and 1.
        cell /= 2;
        period *= 2;
    }
    return sum / weight;
}

Picture::Picture(int width, int height, const Rgba& fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), fill) {}

// The right and bottom edges are exclusive, and parts outside the picture are clipped. Reversed or
// empty ranges draw nothing.
void Picture::Rect(int x0, int y0, int x1, int y1, const Rgba& colour) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) Blend(x, y, colour, 1.0f);
}

// Carries overhang to the opposite edge so the texture still tiles: at width 64, x from 60 to 68
// fills 60..63 and 0..3. A span larger than the picture blends some pixels repeatedly, which shows
// with translucent colours.
void Picture::WrappedRect(int x0, int y0, int x1, int y1, const Rgba& colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(Wrap(x, width_), Wrap(y, height_), colour, 1.0f);
}

// Overwrites opacity and keeps the colour, so it can make pixels more transparent, which blending
// a colour over them cannot.
void Picture::Alpha(int x0, int y0, int x1, int y1, float alpha) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) at(x, y).a = alpha;
}

// Antialiases a shape by testing a 4 x 4 grid of points in each pixel; 8 hits out of 16 blend at
// half cover. The bounds must enclose the shape, since nothing beyond them is tested.
template <typename Inside>
void Picture::Covered(float x0, float y0, float x1, float y1, const Rgba& colour, Inside inside) {
    constexpr int kSamples = 4;
    for (int y = std::max(static_cast<int>(std::floor(y0)), 0); y < std::min(static_cast<int>(std::ceil(y1)), height_); ++y)
        for (int x = std::max(static_cast<int>(std::floor(x0)), 0); x < std::min(static_cast<int>(std::ceil(x1)), width_); ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
            if (hits) Blend(x, y, colour, static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void Picture::Disc(float cx, float cy, float radius, const Rgba& colour) {
    Ring(cx, cy, 0.0f, radius, colour);
}

// Compares squared distances, which avoids a square root. With inner at 0 the second test holds
// everywhere, which is how Disc gets a filled circle.
void Picture::Ring(float cx, float cy, float inner, float outer, const Rgba& colour) {
    Covered(cx - outer, cy - outer, cx + outer, cy + outer, colour, [&](float x, float y) {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    });
}

int Picture::TextWidth(const std::string& text, int scale) {
    // Each character advances 6 columns, 5 of glyph and 1 of gap, and the last gap is dropped: 3
    // characters at scale 2 take (18 - 1) * 2 = 34 pixels.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

void Picture::Text(const std::string& text, int cx, int top, int scale, const Rgba& colour) {
    const int left = cx - TextWidth(text, scale) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto glyph = Font().find(text[i]);
        // Thrown when the character is reached, so glyphs before it are already drawn.
        if (glyph == Font().end()) throw std::runtime_error(std::string("no glyph for '") + text[i] + "'");
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (glyph->second[static_cast<size_t>(r)][c] == '1') {
                    const int x = left + (static_cast<int>(i) * 6 + c) * scale, y = top + r * scale;
                    Rect(x, y, x + scale, y + scale, colour);
                }
    }
}

void Picture::Blend(int x, int y, const Rgba& colour, float cover) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& p = at(x, y);
    const float a = colour.a * cover;
    // "Over" with straight alpha: what shows through keeps its own opacity.
    const float out = a + p.a * (1.0f - a);
    // Both layers are fully transparent here, and the division below would be by zero.
    if (out <= 0.0f) return;
    // Weights each colour by its visible share. Over a fully transparent pixel the old colour
    // drops out, so half-opaque red stays pure red at alpha 0.5.
    auto channel = [&](float src, float dst) { return (src * a + dst * p.a * (1.0f - a)) / out; };
    // All four values are computed before p is assigned, which matters because channel reads p.a
    // through the reference.
    p = {channel(colour.r, p.r), channel(colour.g, p.g), channel(colour.b, p.b), out};
}

std::vector<uint8_t> Picture::Bytes(bool bottomRowFirst) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int row = 0; row < height_; ++row) {
        const int y = bottomRowFirst ? height_ - 1 - row : row;
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = at(x, y);
            bytes.insert(bytes.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
        }
    }
    return bytes;
}

}  // namespace texturegen
