#include "engine/app/App.h"

#include <signal.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/Console.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

#ifndef CARGOHAUL_CONTENT_DIR
#error "CARGOHAUL_CONTENT_DIR must name the content folder"
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// Ctrl-C and a polite kill end the run cleanly: the frame loop stops, a console script stops at
// its next frame or line, and the last writes are saved. Without SA_RESTART a script read from a
// terminal is woken from its wait for the next line.
void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
    std::ifstream in(script);
    if (!in) return Failure(Str("cannot read the script '", script, "'"));
    return console.RunScript(in, script, std::cerr);
}

// Frames until --frames have run or the program is interrupted. Without --frames the frames
// are paced at the frame step, as a played game's would be.
void RunFrames(World& world, const CommandLine& cl) {
    using Clock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(cl.frameStep));
    auto next = Clock::now();
    for (long long frame = 0; !interrupted && (!cl.frames || frame < *cl.frames); ++frame) {
        world.Frame(cl.frameStep);
        if (cl.frames) continue;
        next += step;
        std::this_thread::sleep_until(next);
    }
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

    if (!cl.headless) std::cerr << "cargohaul: this build has no window yet; running headless\n";

    int status = 0;
    {
        std::unique_ptr<Engine> engine = Engine::Create({content, true, opened.store.get()}, error);
        if (!engine) return Failure(error);
        World& world = engine->world();

        std::optional<std::string> scene = cl.scene;
        if (!scene && !cl.script && !world.scenes().buildList().empty()) scene = "0";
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
                if (interrupted) throw ConsoleError("interrupted");
                world.Frame(dt);
            });
            status = RunScript(console, *cl.script);
            if (status == 0 && interrupted) status = Failure("interrupted");
        }
        if (status == 0 && (!cl.script || cl.frames)) RunFrames(world, cl);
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
    if (!ParseCommandLine(argc, argv, cl, error)) return Failure(error, 2);
    if (cl.help) {
        std::cout << CommandLineHelp();
        return 0;
    }
    CatchInterrupts();
    return Run(cl, game);
}

}  // namespace eng
