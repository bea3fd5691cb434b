/*
 * Opens an SDL window with an OpenGL 3.3 core context and tears both down again. Open fills a
 * Window step by step; when a step fails, returning null destroys the half-made object, and the
 * destructor releases just what was reached. GlContext is told when the context becomes usable
 * and, before it is deleted, that it no longer is, which the textures check before they touch GL.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace eng {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // No Window exists yet if this fails, so the destructor's matching SDL_QuitSubSystem does not
    // run.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Str("cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window->window_) {
        error = Str("cannot open a ", settings.width, "x", settings.height,
                    " window: ", SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = Str("cannot make an OpenGL 3.3 core context: ", SDL_GetError());
        return nullptr;
    }
    // Epoxy gives ten times the major version plus the minor: 4.6 reads as 46, and 3.1 as 31,
    // which is refused. It needs the current context that SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        error = Str("OpenGL 3.3 is needed, the driver gives ", epoxy_gl_version() / 10, ".",
                    epoxy_gl_version() % 10);
        return nullptr;
    }
    GlContext::SetAlive(true);
    window->SetVsync(settings.vsync);
    return window;
}

Window::~Window() {
    if (context_) {
        // Marked dead first, so textures that outlive the window skip their GL deletes.
        GlContext::SetAlive(false);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// On a high-density display this can exceed size(): a 1280 x 720 window at scale 2 has 2560 x 1440
// pixels.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::SetVsync(bool on) {
    // Adaptive sync first where it exists; plain vsync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when sync is off, or when the driver refused the adaptive interval of -1.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

std::string Window::driverDescription() const {
    return Str(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), " (",
               reinterpret_cast<const char*>(glGetString(GL_VERSION)), ")");
}

}  // namespace eng
