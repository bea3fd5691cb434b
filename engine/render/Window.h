#pragma once
// Window: the SDL2 window and its OpenGL 3.3 core context (GL calls go through libepoxy).
// Only a run with a window makes one; headless runs never touch SDL video or GL.

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace eng {

struct WindowSettings {
    std::string title = "Cargo Haul";
    int width = 1280;  // pixels
    int height = 720;  // pixels
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false;  // at the desktop's size; width and height are then ignored
};

class Window {
public:
    // Opens the window and makes its context current; on failure returns null and says why.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const;          // in window coordinates (mouse and touch positions)
    glm::ivec2 drawableSize() const;  // in pixels (what GL draws)
    void SwapBuffers();
    void SetVsync(bool on);

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // "renderer (version)" of the GL driver, for the log.
    std::string driverDescription() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
