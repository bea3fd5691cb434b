#include "engine/app/EngineSetup.h"

#include <cmath>

#include "engine/app/Console.h"
#include "engine/app/StoreWriteBack.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/BuildList.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UICommands.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

namespace eng {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterContentTypes(registry);
    RegisterUITypes(registry);
    RegisterTweenTypes(registry);
    RegisterAudioTypes(registry);
}

namespace {

// The UI's console commands: `press PATH` and `hold PATH SECONDS`.
void AddUICommands() {
    auto answer = [](Console& console, const CommandAnswer& a) {
        if (!a.ok) throw ConsoleError(a.line);
        console.Print(a.line);
    };
    auto ui = []() -> UISystem& {
        if (!UISystem::Current()) throw ConsoleError("no UI system is running");
        return *UISystem::Current();
    };
    Console::AddCommand("press", [=](Console& console, std::string_view args) {
        answer(console, PressCommand(ui(), args));
    });
    Console::AddCommand("hold", [=](Console& console, std::string_view args) {
        // Whole frames until the time has passed, as `seconds` runs them.
        auto run = [&](float seconds) {
            console.RunFrames(static_cast<long long>(std::ceil(seconds / console.frameStep() - 1e-6)));
        };
        answer(console, HoldCommand(ui(), args, run));
    });
}

}  // namespace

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
    AddUICommands();
    return engine;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    world_.AddSystem(system.get());
    systems_.push_back(std::move(system));
}

// In frame order of their BeginFrame; the store's write-back last of all.
void Engine::AddSystems() {
    // The UI after the input (it reads the frame's touches); tweens in LateFrame.
    AddSystem(std::make_unique<UISystem>(world_, UIOptions{options_.contentDir.string(), "", true}));
    AddSystem(std::make_unique<TweenSystem>(world_));
    // Sound after LateUpdate; headless runs never open an audio device.
    AddSystem(std::make_unique<AudioSystem>(
        world_, options_.headless ? AudioOutput::Null : AudioOutput::Device));
    if (options_.store) AddSystem(std::make_unique<StoreWriteBack>(*options_.store));
}

}  // namespace eng
