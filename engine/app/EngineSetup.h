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

namespace eng {

class TypeRegistry;
class PrefsStore;
class SceneSource;

// Registers every engine module's component and value types.
void RegisterEngineTypes(TypeRegistry& registry);

struct EngineOptions {
    std::filesystem::path contentDir;  // scenes, prefabs, build.json
    bool headless = true;              // no window, no sound device
    PrefsStore* store = nullptr;       // written back at the end of every frame when given
};

class Engine {
public:
    // Reads the build list; on failure returns null with a message naming the file.
    static std::unique_ptr<Engine> Create(const EngineOptions& options, std::string& error);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    const EngineOptions& options() const { return options_; }

private:
    explicit Engine(const EngineOptions& options);
    void AddSystems();
    void AddSystem(std::unique_ptr<EngineSystem> system);

    EngineOptions options_;
    World world_;  // declared first: the systems go before it
    std::unique_ptr<SceneSource> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
};

}  // namespace eng
