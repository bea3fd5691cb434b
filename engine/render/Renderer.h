#pragma once
// Renderer: the forward renderer, an engine system.
//
// Render (frame step 6): every enabled camera, lowest depth first, draws the enabled
// MeshRenderers it can see (its culling mask and view frustum, less what is wholly in the fog
// or smaller than a pixel), each section of a mesh with its material kind's program
// (Material.h, Shaders.h), lit by the sun (Light::sun, with a soft-edged shadow map fitted
// round the nearest RenderSettings::shadowDistance metres of the view, fading out before its
// end), the sky's light (RenderSettings' ambient light, more from above than below), the
// lamps nearest the camera (Light::lamps) and the fog of RenderSettings; Skybox cameras see a
// sky dome graded from the fog's colour at the horizon to skyColor overhead, with the sun in
// it, drawn after the opaque world so that only the pixels left are filled. Opaque meshes go
// nearest first; alike ones become one instanced draw. Cameras without a target texture draw
// into the frame's picture, which the renderer keeps off screen.
//
// Present: the overlays run in the order added (the UI draws its Dear ImGui draw lists
// there, after the world and after OnGUI, with the frame's picture bound), then the picture
// is shown and the window's buffers swapped. PresentSystem calls it at EndFrame; add it to
// the world after every other system, so that theirs (the UI ending its ImGui frame) come
// first. Because the picture is kept, SaveScreenshot can write the last whole frame (world
// and UI) at any time between frames.
//
// Made without a window (headless) it draws nothing and never calls GL.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"

namespace eng {

class Window;

class Renderer : public EngineSystem {
public:
    explicit Renderer(Window* window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;
    // Draws the overlays, shows the frame's picture and swaps the window's buffers.
    void Present();

    // Runs in Present, with the frame's picture bound, before it is shown. Returns an id for
    // RemoveOverlay.
    using Overlay = std::function<void()>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // Writes the last drawn frame as a PNG. False with a message naming the file (or saying
    // there is no window) on failure.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    struct Stats {
        int cameras = 0;
        int drawn = 0;          // renderers drawn, summed over cameras
        int culled = 0;         // renderers outside a camera's view, summed over cameras
        int drawCalls = 0;      // including the shadow maps'
        int triangles = 0;      // drawn, including the shadow maps'
        int shadowCasters = 0;  // renderers drawn into shadow maps
    };
    const Stats& lastFrameStats() const { return stats_; }
    bool hasWindow() const { return window_ != nullptr; }
    // The newest renderer alive (the console's `screenshot` uses it), or null.
    static Renderer* Current();

private:
    struct Gl;
    Window* window_;
    std::unique_ptr<Gl> gl_;
    Renderer* previous_ = nullptr;  // Current() before this one
    Stats stats_;
};

// Presents the renderer's frame at EndFrame: the last system added to the world.
class PresentSystem : public EngineSystem {
public:
    explicit PresentSystem(Renderer& renderer) : renderer_(renderer) {}
    void EndFrame() override { renderer_.Present(); }

private:
    Renderer& renderer_;
};

}  // namespace eng
