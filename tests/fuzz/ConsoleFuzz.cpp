// libFuzzer entry point: console lines. The input is run as a script on a fresh headless game,
// as `cargohaul --headless --script FILE` runs it: from an empty world, stopping at the first
// bad line. A bad line must be an error, never a crash. Lines that ask for more frames than
// a fuzz run can afford stop at a budget of frames, as an interrupt would stop them.
// Seeds: corpus/console/ (the README's examples and the game's test scripts among them).

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "engine/app/Console.h"
#include "engine/app/EngineSetup.h"
#include "tests/fuzz/FuzzGame.h"

namespace {

// Frames one input may run: a few seconds of game time.
constexpr int kFrameBudget = 600;

// Answers go nowhere: only what the game does with a line matters here.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameRun run;
    eng::World& world = run.engine().world();
    NullBuffer discard;
    std::ostream out(&discard);
    eng::Console console(world, 1.0f / 60.0f, out);
    int frames = 0;
    console.SetFrameRunner([&world, &frames](float dt) {
        if (++frames > kFrameBudget) throw eng::ConsoleError("fuzz frame budget spent");
        world.Frame(dt);
    });
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    console.RunScript(script, "fuzz.script", out);
    return 0;
}
