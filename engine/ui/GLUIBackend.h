#pragma once
// GLUIBackend: draws the UI's draw lists with OpenGL 3.3 and makes picture textures. Make it
// only while a GL context is current (the renderer's window).
//
// Dear ImGui's OpenGL3 backend makes the font atlas; the draw lists are drawn here, cheaper
// for a software renderer, where every pixel of a translucent panel costs: each command is cut
// into runs of like triangles, so flat-coloured shapes (the panels, most of the UI's area)
// skip the texture look-up, opaque ones skip blending too, and wholly transparent ones are
// not drawn at all.

#include <memory>

#include "engine/ui/UIBackend.h"

namespace eng {

class GLUIBackend final : public UIBackend {
public:
    GLUIBackend();
    ~GLUIBackend() override;
    bool Init() override;
    void Shutdown() override;
    void NewFrame() override;
    void Draw(ImDrawData* data) override;
    ImTextureID CreateTexture(int width, int height, const unsigned char* rgba) override;
    void DestroyTexture(ImTextureID texture) override;

    // How a triangle of the UI is drawn.
    enum class TriangleKind { Hidden, Opaque, Flat, Textured };
    // Hidden: all three corners fully transparent; Opaque and Flat: the atlas's white texel
    // at every corner (no picture), Opaque with every corner fully opaque; else Textured.
    static TriangleKind Classify(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c,
                                 ImVec2 whiteUv, bool fontAtlas);

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};

}  // namespace eng
