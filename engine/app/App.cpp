#include "engine/app/App.h"

#include <signal.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/Console.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Settings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/LocalAchievements.h"
#include "engine/store/Prefs.h"

#ifndef CARGOHAUL_CONTENT_DIR
#error "CARGOHAUL_CONTENT_DIR must name the content folder"
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

void OnInterrupt(int) {
    Application::RequestStop();
}

// Ctrl-C and a polite kill end the run cleanly: the frame loop stops, a frame's physics steps
// stop, a console script stops at its next frame or line, and the last writes are saved.
// Without SA_RESTART a script read from a terminal is woken from its wait for the next line.
// A file-size limit (ulimit -f) would kill the game on the write past it; ignored, the write
// fails with EFBIG instead and the store says so.
void CatchSignals() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

int Failure(const std::string& message, int status = 1) {
    std::cerr << "cargohaul: " << message << '\n';
    return status;
}

// --save-dir, else the saveDir setting, else the user's data folder.
fs::path SaveDir(const CommandLine& cl) {
    if (cl.saveDir) return *cl.saveDir;
    if (std::string setting = Settings::GetString("saveDir"); !setting.empty()) return setting;
    return DefaultSaveDir();
}

uint64_t Seed(const CommandLine& cl) {
    if (cl.seed) return *cl.seed;
    // Headless runs repeat exactly; a played game differs from launch to launch.
    if (cl.headless) return 1;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunScript(Console& console, const std::string& script) {
    if (script == "-") return console.RunScript(std::cin, "<stdin>", std::cerr);
    // A folder opens as a stream that reads nothing, which would run no line and succeed.
    if (std::error_code ec; fs::is_directory(script, ec))
        return Failure(Str("cannot read the script '", script, "': it is a folder"));
    std::ifstream in(script);
    if (!in) return Failure(Str("cannot read the script '", script, "'"));
    return console.RunScript(in, script, std::cerr);
}

// Frames until --frames have run, the window is closed or the program is interrupted.
// --frames runs use the frame step. Otherwise a headless run is paced at the frame step, as a
// played game's would be, and a windowed one takes the time each frame really took (the
// window's vsync paces it, and Application::targetFrameRate caps it when set).
void RunFrames(World& world, const CommandLine& cl) {
    using Clock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(cl.frameStep));
    const bool realTime = !cl.headless && !cl.frames;
    auto next = Clock::now(), last = next;
    for (long long frame = 0;
         !Application::stopRequested() && !Input::Current().quitRequested() && (!cl.frames || frame < *cl.frames);
         ++frame) {
        float dt = cl.frameStep;
        if (realTime) {
            const auto now = Clock::now();
            const float took = std::chrono::duration<float>(now - last).count();
            last = now;
            // The first frame, and a stall (a dragged window), count as one frame step.
            if (frame > 0 && took > 0.0f && took < 0.25f) dt = took;
        }
        world.Frame(dt);
        if (cl.frames) continue;
        if (realTime) {
            if (const int target = Application::targetFrameRate(); target > 0)
                std::this_thread::sleep_until(
                    last + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(1.0 / target)));
            continue;
        }
        next += step;
        std::this_thread::sleep_until(next);
    }
}

const GameMode* FindMode(const GameSetup& game, const CommandLine& cl) {
    if (!cl.mode) return nullptr;
    for (const GameMode& mode : game.modes)
        if (mode.flag == *cl.mode) return &mode;
    return nullptr;
}

// A game mode's frames: headless as fast as they run, with a window paced to the frame's step
// (a drive to watch, or a replay at the speed it was played); no more than --frames.
std::function<bool(float)> PacedFrames(World& world, const CommandLine& cl) {
    using Clock = std::chrono::steady_clock;
    auto last = std::make_shared<Clock::time_point>(Clock::now());
    auto left = std::make_shared<long long>(cl.frames.value_or(-1));  // --frames caps the run
    return [&world, headless = cl.headless, last, left](float dt) {
        if (*left == 0) return false;
        if (*left > 0) --*left;
        world.Frame(dt);
        if (!headless) {
            *last += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
            const auto now = Clock::now();
            if (*last > now) std::this_thread::sleep_until(*last);
            else if (now - *last > std::chrono::milliseconds(250)) *last = now;  // behind: no rush to catch up
        }
        return *left != 0 && !Application::stopRequested() && !Input::Current().quitRequested();
    };
}

// The window's settings: windowWidth, windowHeight, fullscreen; the title is the game's name.
WindowSettings WindowFromSettings() {
    WindowSettings window;
    window.title = Settings::GetString("gameName", window.title);
    window.fullscreen = Settings::GetBool("fullscreen");
    const int width = Settings::GetInt("windowWidth", window.width);
    const int height = Settings::GetInt("windowHeight", window.height);
    if (width >= 64 && height >= 64) {
        window.width = width;
        window.height = height;
    } else {
        Log::Warning(Str("settings: window size ", width, "x", height, " is too small; using ",
                         window.width, "x", window.height));
    }
    return window;
}

int SaveScreenshot(const std::string& path) {
    std::string error;
    Renderer* renderer = Renderer::Current();
    if (!renderer || !renderer->SaveScreenshot(path, error))
        return Failure(renderer ? error : Str("cannot write ", path, ": there is no window"));
    return 0;
}

int Run(const CommandLine& cl, const GameSetup& game) {
    const fs::path content =
        cl.contentDir ? fs::path(*cl.contentDir) : fs::path(CARGOHAUL_CONTENT_DIR);

    SettingsTable settings;
    std::string error;
    if (!settings.Load(content / "settings.json", error)) return Failure(error);
    for (const std::string& assignment : cl.settings)
        if (!settings.Override(assignment, error)) return Failure(error, 2);
    Settings::Use(&settings);
    const std::string reachability = Settings::GetString("networkReachability", "auto");
    const std::optional<ReachabilityMode> mode = Reachability::ParseMode(reachability);
    if (!mode)
        return Failure(Str("setting networkReachability: \"", reachability,
                           "\" is not auto, on or off"), 2);
    Reachability::SetMode(*mode);
    Http::SetCertificateAuthorities(Settings::GetString("httpsCaFile"));
    LocalAchievements::Configure({.playerName = Settings::GetString("playerName"),
                                  .signedOut = Settings::GetBool("achievementsSignedOut")});

    const fs::path saveDir = SaveDir(cl);
    if (saveDir.empty())
        return Failure("no save folder: neither XDG_DATA_HOME nor HOME is set; use --save-dir");
    PrefsStore::OpenResult opened = PrefsStore::Open(saveDir);
    if (!opened.store)
        return Failure(
            Str("cannot use the save folder ", saveDir.generic_string(), ": ", opened.error));
    for (const std::string& notice : opened.notices)
        Log::Warning(notice);
    Prefs::Use(opened.store.get());

    Random::Seed(Seed(cl));
    TypeRegistry& registry = TypeRegistry::Get();
    RegisterEngineTypes(registry);
    if (game.registerTypes) game.registerTypes(registry);

    int status = 0;
    {
        std::unique_ptr<Engine> engine =
            Engine::Create({content, cl.headless, opened.store.get(), WindowFromSettings()}, error);
        if (!engine) return Failure(error);
        World& world = engine->world();

        const GameMode* gameMode = FindMode(game, cl);
        std::optional<std::string> scene = cl.scene;
        if (!scene && !cl.script && !gameMode && !world.scenes().buildList().empty()) scene = "0";
        std::vector<std::string> errors;
        if (scene && !world.scenes().LoadNow(*scene, errors)) {
            for (const std::string& e : errors)
                std::cerr << "cargohaul: " << e << '\n';
            status = Failure(Str("cannot open the scene '", *scene, "'"));
        }
        // As the console's `scene` command does: a script starts once Start has run.
        if (status == 0 && scene && cl.script) world.Frame(cl.frameStep);

        if (status == 0 && cl.script) {
            Console console(world, cl.frameStep, std::cout);
            console.SetFrameRunner([&world](float dt) {
                if (Application::stopRequested()) throw ConsoleError("interrupted");
                world.Frame(dt);
            });
            status = RunScript(console, *cl.script);
            if (status == 0 && Application::stopRequested()) status = Failure("interrupted");
        }
        if (status == 0 && gameMode) {
            ModeContext context{.world = world, .headless = cl.headless, .frameStep = cl.frameStep,
                                .args = cl.modeArgs, .saveDir = saveDir, .frame = PacedFrames(world, cl)};
            status = gameMode->run(context);
            if (status == 0 && Application::stopRequested()) status = Failure("interrupted");
        } else if (status == 0 && (!cl.script || cl.frames)) {
            RunFrames(world, cl);
        }
        if (status == 0 && cl.screenshot) status = SaveScreenshot(*cl.screenshot);
    }  // the world is torn down (OnDestroy may still write) before the last write-back

    if (!opened.store->Flush(&error)) status = Failure(Str("saved progress not written: ", error));
    Prefs::Use(nullptr);
    Settings::Use(nullptr);
    return status;
}

}  // namespace

int RunApp(int argc, const char* const* argv, const GameSetup& game) {
    CommandLine cl;
    std::string error;
    std::vector<std::string> modeFlags;
    std::string modeHelp;
    for (const GameMode& mode : game.modes) {
        modeFlags.push_back(mode.flag);
        modeHelp += "  " + mode.usage + "\n      " + mode.help + "\n";
    }
    if (!ParseCommandLine(argc, argv, cl, error, modeFlags)) return Failure(error, 2);
    if (cl.mode && cl.script) return Failure(Str(*cl.mode, " and --script cannot be used together"), 2);
    if (cl.screenshot && cl.headless)
        return Failure("--screenshot needs a window: leave out --headless", 2);
    // A screenshot is of a drawn frame: one at least.
    if (cl.screenshot && !cl.frames && !cl.script) cl.frames = 1;
    if (cl.help) {
        std::cout << CommandLineHelp(modeHelp);
        return 0;
    }
    CatchSignals();
    return Run(cl, game);
}

}  // namespace eng
