#pragma once
// UIBackend: what the UI needs from a GPU to show its draw lists. Headless runs have none:
// layout, presses and animations run, nothing is drawn. GLUIBackend is the OpenGL one.

#include <imgui.h>

namespace eng {

class UIBackend {
public:
    virtual ~UIBackend() = default;

    // Called with the UI's ImGui context current.
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual void NewFrame() = 0;              // before the UI's ImGui frame starts
    virtual void Draw(ImDrawData* data) = 0;  // after the world is drawn, before the swap
    // A texture from tightly packed 8-bit RGBA rows, top row first.
    virtual ImTextureID CreateTexture(int width, int height, const unsigned char* rgba) = 0;
    virtual void DestroyTexture(ImTextureID texture) = 0;
};

}  // namespace eng
