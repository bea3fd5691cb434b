// The screens' pictures: the game's logo for the menus and a badge for each achievement.
// Stored top row first, as the UI draws them.

#include <functional>

#include "Textures.h"

namespace texturegen {
namespace {

const Rgba kInk = Hex("#1C2530");
const Rgba kCream = Hex("#FFF6E0");

// A side view of a small truck facing right, `w` pixels long with its top left at (x, y).
void Truck(Picture& p, float x, float y, float w, const Rgba& body, const Rgba& cab) {
    const float u = w / 16.0f;  // the drawing is on a 16 x 8 grid
    auto rect = [&](float x0, float y0, float x1, float y1, const Rgba& c) {
        p.Rect(static_cast<int>(x + x0 * u), static_cast<int>(y + y0 * u), static_cast<int>(x + x1 * u),
               static_cast<int>(y + y1 * u), c);
    };
    rect(0, 0, 10, 6, body);                          // the box
    rect(10.5f, 2, 15, 6, cab);                       // the cab
    rect(12.5f, 2.6f, 14.4f, 4, Hex("#A8D4F0"));      // its window
    rect(0, 6, 16, 6.6f, kInk);                       // the frame
    for (float cx : {2.5f, 5.0f, 13.0f}) {
        p.Disc(x + cx * u, y + 6.9f * u, 1.3f * u, kInk);
        p.Disc(x + cx * u, y + 6.9f * u, 0.55f * u, Hex("#C9D0D8"));
    }
}

// "CARGO HAUL" in bold capitals over a road, a truck driving along it; 320 x 112 on clear.
Picture Logo() {
    Picture p(320, 112, Rgba{0, 0, 0, 0});
    const Rgba orange = Hex("#F28C28");
    // Bold capitals: each drawn three times a pixel apart, over a dark outline that keeps them
    // readable on the showroom and on a light page alike.
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 4; dx += 2) p.Text("CARGO HAUL", 160 + dx, 10 + dy, 5, kInk);
    for (int dx = 0; dx <= 2; ++dx) p.Text("CARGO HAUL", 160 + dx, 10, 5, orange);
    p.Rect(16, 92, 304, 100, Hex("#3A4048"));
    for (int x = 24; x < 300; x += 28) p.Rect(x, 95, x + 14, 97, Hex("#F2C94C"));
    Truck(p, 196, 58, 88, kCream, orange);
    return p;
}

// A round medal 64 x 64: a gold rim, a coloured face and its sign in cream.
Picture Badge(const char* face, const std::function<void(Picture&)>& sign) {
    Picture p(64, 64, Rgba{0, 0, 0, 0});
    p.Disc(32, 33, 30, Hex("#00000050"));
    p.Disc(32, 32, 30, Hex("#D9A72B"));
    p.Ring(32, 32, 26, 28, Hex("#F5D36A"));
    p.Disc(32, 32, 25, Hex(face));
    sign(p);
    return p;
}

std::function<void(Picture&)> Sign(const char* text, int scale) {
    return [=](Picture& p) { p.Text(text, 32, 32 - 7 * scale / 2, scale, kCream); };
}

void Crate(Picture& p) {
    p.Rect(20, 20, 44, 44, Hex("#C98A4B"));
    p.Rect(22, 22, 42, 42, Hex("#E0A866"));
    for (int i = 0; i < 20; ++i) p.Rect(22 + i, 22 + i, 24 + i, 24 + i, Hex("#B0733A"));
}

void Pin(Picture& p) {
    p.Disc(32, 26, 10, kCream);
    for (int y = 26; y < 46; ++y) {
        const int half = (46 - y) / 2;
        p.Rect(32 - half, y, 32 + half + 1, y + 1, kCream);
    }
    p.Disc(32, 26, 4, Hex("#3B7DD8"));
}

void Shield(Picture& p) {
    p.Rect(20, 16, 44, 32, kCream);
    p.Disc(32, 32, 12, kCream);
    p.Rect(30, 20, 34, 40, Hex("#3E9E5A"));
    p.Rect(24, 26, 40, 30, Hex("#3E9E5A"));
}

}  // namespace

std::vector<PictureFile> ScreenPictures() {
    struct Entry {
        const char* name;
        const char* face;
        std::function<void(Picture&)> sign;
    };
    const Entry badges[] = {
        {"delivery_agent", "#3B7DD8", Crate},
        {"dropship", "#3B7DD8", Sign("2", 5)},
        {"twin_cargo", "#3B7DD8", Sign("3", 5)},
        {"terrific_transporter", "#7A4FC9", Sign("5", 5)},
        {"cargo_carrier", "#3B7DD8", Pin},
        {"secured", "#3E9E5A", Shield},
        {"whizz", "#D8453B", Sign("!", 5)},
        {"expert_trucker", "#D8453B", Sign("100", 2)},
        {"richling", "#3E9E5A", Sign("$", 5)},
        {"kaching", "#3E9E5A", Sign("$$", 4)},
        {"big_shot", "#F28C28", [](Picture& p) { Truck(p, 12, 20, 40, kCream, Hex("#1C2530")); }},
    };
    std::vector<PictureFile> files{{"ui/menu/logo.png", false, Logo}};
    for (const Entry& b : badges)
        files.push_back({std::string("ui/menu/badge_") + b.name + ".png", false, [b] { return Badge(b.face, b.sign); }});
    return files;
}

}  // namespace texturegen
