#pragma once
// GLUIBackend: draws the UI's draw lists with OpenGL 3.3 (Dear ImGui's OpenGL3 renderer) and
// makes picture textures. Make it only while a GL context is current (the renderer's window).

#include "engine/ui/UIBackend.h"

namespace eng {

class GLUIBackend final : public UIBackend {
public:
    bool Init() override;
    void Shutdown() override;
    void NewFrame() override;
    void Draw(ImDrawData* data) override;
    ImTextureID CreateTexture(int width, int height, const unsigned char* rgba) override;
    void DestroyTexture(ImTextureID texture) override;
};

}  // namespace eng
