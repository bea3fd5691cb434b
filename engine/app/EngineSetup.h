#pragma once
// Engine set-up in one place: the engine's registered types and the running engine (the
// world, its scenes from the content folder, its systems in frame order).
//
// A new engine module adds its Register...Types call to RegisterEngineTypes and its system to
// Engine::AddSystems, both in EngineSetup.cpp.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Window.h"

namespace eng {

class TypeRegistry;
class PrefsStore;
class SceneSource;
class InputSystem;
class Renderer;
class UIBackend;

// Registers every engine module's component and value types.
void RegisterEngineTypes(TypeRegistry& registry);

struct EngineOptions {
    std::filesystem::path contentDir;  // scenes, prefabs, build.json
    bool headless = true;              // no window, no sound device
    PrefsStore* store = nullptr;       // written back at the end of every frame when given
    WindowSettings window;             // unless headless
};

class Engine {
public:
    // Reads the build list and, unless headless, opens the window; on failure returns null with
    // a message naming the file or saying why the window did not open.
    static std::unique_ptr<Engine> Create(const EngineOptions& options, std::string& error);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    const EngineOptions& options() const { return options_; }
    InputSystem& input() { return *input_; }
    Window* window() { return window_.get(); }  // null headless
    Renderer* renderer() { return renderer_; }  // null headless

private:
    explicit Engine(const EngineOptions& options);
    void AddSystems();
    void AddSystem(std::unique_ptr<EngineSystem> system);

    EngineOptions options_;
    World world_;                     // declared first: the systems go before it
    std::unique_ptr<Window> window_;  // goes after the systems, before the world
    std::unique_ptr<SceneSource> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<UIBackend> uiBackend_;
    InputSystem* input_ = nullptr;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
