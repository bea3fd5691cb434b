#pragma once
// Picture: a small RGBA canvas of floats (0..1) that the texture programs paint on, with the
// few brushes they share: rectangles, discs, tileable noise and the 5 x 7 pixel font.
//
// Everything is plain arithmetic on integers and floats, so the same program paints the same
// bytes on every machine (the checked-in files are compared byte for byte).

#include <cstdint>
#include <string>
#include <vector>

namespace texturegen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// "#RRGGBB" or "#RRGGBBAA".
Rgba Hex(const char* text);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
// Colour times `f` (alpha kept), held to 0..1.
Rgba Shade(const Rgba& c, float f);

// A number in 0..1 from integer coordinates and a seed: the same for the same three.
float Hash(int x, int y, uint32_t seed);
// Value noise in 0..1 over cells `cell` pixels wide, repeating every `period` cells, so a
// picture `period * cell` pixels wide tiles without a seam.
float TiledNoise(float x, float y, int cell, int period, uint32_t seed);
// Four octaves of TiledNoise (cells halving), in 0..1.
float TiledFbm(float x, float y, int cell, int period, uint32_t seed);

class Picture {
public:
    Picture(int width, int height, const Rgba& fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

    // Pixels x0 <= x < x1, y0 <= y < y1 (y down from the top row), clipped to the picture.
    void Rect(int x0, int y0, int x1, int y1, const Rgba& colour);
    // The same rectangle, wrapping round the edges (for tiling pictures).
    void WrappedRect(int x0, int y0, int x1, int y1, const Rgba& colour);
    // A disc blended by its coverage of each pixel (4 x 4 samples), for smooth edges.
    void Disc(float cx, float cy, float radius, const Rgba& colour);
    // A ring between two radii, blended the same way.
    void Ring(float cx, float cy, float inner, float outer, const Rgba& colour);
    // Text in the 5 x 7 font, each font pixel `scale` pixels, centred on `cx`, its top at `top`.
    void Text(const std::string& text, int cx, int top, int scale, const Rgba& colour);
    static int TextWidth(const std::string& text, int scale);

    // Sets the alpha of pixels x0 <= x < x1, y0 <= y < y1 (the world's opaque pictures keep a
    // glow mask there: 1 an ordinary surface, lower what lights up at dusk).
    void Alpha(int x0, int y0, int x1, int y1, float alpha);
    // Blends `colour` over a pixel by `cover` (0..1).
    void Blend(int x, int y, const Rgba& colour, float cover);

    // RGBA8, rows top first, or bottom first: a box face shows a picture's first row at its
    // foot, so the world's pictures are stored bottom first and stand upright there.
    std::vector<uint8_t> Bytes(bool bottomRowFirst) const;

private:
    template <typename Inside>
    void Covered(float x0, float y0, float x1, float y1, const Rgba& colour, Inside inside);

    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace texturegen
