#include "engine/app/EngineSetup.h"

#include "engine/app/StoreWriteBack.h"
#include "engine/content/BuildList.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterContentTypes(registry);
}

Engine::Engine(const EngineOptions& options) : options_(options) {}

Engine::~Engine() {
    // Systems leave before the world, in the reverse of the order they were added.
    while (!systems_.empty()) {
        world_.RemoveSystem(systems_.back().get());
        systems_.pop_back();
    }
}

std::unique_ptr<Engine> Engine::Create(const EngineOptions& options, std::string& error) {
    std::vector<std::string> scenes;
    if (!LoadBuildList(options.contentDir / "build.json", scenes, error)) return nullptr;
    std::unique_ptr<Engine> engine(new Engine(options));
    engine->scenes_ = std::make_unique<ContentSceneSource>(options.contentDir);
    engine->world_.scenes().SetSource(engine->scenes_.get());
    engine->world_.scenes().SetBuildList(std::move(scenes));
    engine->AddSystems();
    return engine;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    world_.AddSystem(system.get());
    systems_.push_back(std::move(system));
}

// In frame order of their BeginFrame; the store's write-back last of all.
void Engine::AddSystems() {
    if (options_.store) AddSystem(std::make_unique<StoreWriteBack>(*options_.store));
}

}  // namespace eng
