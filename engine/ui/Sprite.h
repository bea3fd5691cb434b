#pragma once
// Sprite: a picture for Image, the GUI's buttons and rotated drawing, named by its PNG path
// relative to the content folder ("ui/wheel.png"). An empty path is the plain white square,
// so an Image without a picture is a coloured rectangle.

#include <string>

namespace eng {

struct Sprite {
    static constexpr bool kCustomValue = true;
    std::string path;

    bool IsEmpty() const { return path.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Registers Sprite as a value written as its path in scene files and on the console.
void RegisterSpriteValue();

}  // namespace eng
