#include "engine/app/EngineSetup.h"

#include "engine/app/Console.h"
#include "engine/app/DisplayCommands.h"
#include "engine/app/StoreWriteBack.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/BuildList.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Reachability.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/LocalAchievements.h"
#include "engine/services/ServicesTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/GLUIBackend.h"
#include "engine/ui/UICommands.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

namespace eng {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterContentTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUITypes(registry);
    RegisterTweenTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavTypes(registry);
    RegisterServicesTypes(registry);
}

namespace {

// The UI's console commands: `press PATH`, `hold PATH SECONDS` and `click X Y`.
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
        auto run = [&](float seconds) { console.RunFrames(console.FramesFor(seconds, "hold")); };
        answer(console, HoldCommand(ui(), args, console.LongestSeconds(), run));
    });
    Console::AddCommand("click", [=](Console& console, std::string_view args) {
        answer(console, ClickCommand(ui(), args));
    });
}

// `reachability [auto|on|off]`: prints (after setting it) whether the network counts as up,
// so a script can play the game's online paths against a server on this machine.
void AddNetCommands() {
    Console::AddCommand("reachability", [](Console& console, std::string_view args) {
        if (!args.empty()) {
            const std::optional<ReachabilityMode> mode = Reachability::ParseMode(args);
            if (!mode) throw ConsoleError(Str("reachability: expected auto, on or off, got '", args, "'"));
            Reachability::SetMode(*mode);
        }
        console.Print(Reachability::IsReachable() ? "true" : "false");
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
    Input::Use(nullptr);
}

std::unique_ptr<Engine> Engine::Create(const EngineOptions& options, std::string& error) {
    std::vector<std::string> scenes;
    if (!LoadBuildList(options.contentDir / "build.json", scenes, error)) return nullptr;
    std::unique_ptr<Engine> engine(new Engine(options));
    if (!options.headless) {
        engine->window_ = Window::Open(options.window, error);
        if (!engine->window_) {
            error = Str("cannot open the window: ", error, " (--headless runs without one)");
            return nullptr;
        }
    } else {
        Screen::SetSize(options.window.width, options.window.height);
    }
    MeshRenderer::SetTextureRoot(options.contentDir.string());
    NavMeshSurface::SetCacheRoot(options.contentDir.string());
    engine->scenes_ = std::make_unique<ContentSceneSource>(options.contentDir);
    engine->world_.scenes().SetSource(engine->scenes_.get());
    engine->world_.scenes().SetBuildList(std::move(scenes));
    engine->AddSystems();
    AddUICommands();
    AddNetCommands();
    AddDisplayCommands();
    return engine;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    world_.AddSystem(system.get());
    systems_.push_back(std::move(system));
}

// In frame order of their BeginFrame; the store's write-back last but the window's present.
void Engine::AddSystems() {
    // Input first: everything in the frame sees the same keys and touches.
    auto input = std::make_unique<InputSystem>();
    input_ = input.get();
    if (window_) input_->EnableSdlEvents(window_->sdlWindow());
    Input::Use(input_);
    AddSystem(std::move(input));
    // Finished HTTP requests are handed over before Start and Update see the frame.
    AddSystem(std::make_unique<NetSystem>());
    // So do the achievements service's sign-ins and reports.
    AddSystem(std::make_unique<AchievementsSystem>());
    // Physics steps: wheels, Bullet, then the trigger and collision callbacks.
    AddSystem(PhysicsWorld::Create(world_));
    // The renderer before the UI: Render draws the world, then the UI draws over it.
    if (window_) {
        auto renderer = std::make_unique<Renderer>(window_.get());
        renderer_ = renderer.get();
        AddSystem(std::move(renderer));
    }
    // The UI after the input (it reads the frame's touches); tweens in LateFrame.
    auto ui = std::make_unique<UISystem>(world_, UIOptions{options_.contentDir.string(), "", true});
    ui->SetInput(input_);
    if (renderer_) {
        uiBackend_ = std::make_unique<GLUIBackend>();
        ui->SetBackend(uiBackend_.get());
        renderer_->AddOverlay([drawn = ui.get()] { drawn->Present(); });
    }
    AddSystem(std::move(ui));
    AddSystem(std::make_unique<TweenSystem>(world_));
    // Sound after LateUpdate; headless runs never open an audio device.
    AddSystem(std::make_unique<AudioSystem>(
        world_, options_.headless ? AudioOutput::Null : AudioOutput::Device));
    if (options_.store) AddSystem(std::make_unique<StoreWriteBack>(*options_.store));
    // Shown after every other EndFrame (the UI ends its ImGui frame in its own).
    if (renderer_) AddSystem(std::make_unique<PresentSystem>(*renderer_));
}

}  // namespace eng
