#pragma once
// Screen: the size of what the game draws on, in pixels. The renderer sets it from the
// window's drawable size each frame; headless runs set it from the window size setting.

namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace eng
