#pragma once
// The cargohaul program: command line, settings, the save folder, the engine, then either a
// console script or the main loop.
//
// Without a window (the only way for now) the game runs headless at the fixed frame step. A
// script starts in an empty world unless --scene names one; without a script the game opens
// --scene or the first scene of the build list and runs until interrupted or --frames frames.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class TypeRegistry;
class World;

// What a game mode runs with.
struct ModeContext {
    World& world;
    bool headless = true;
    float frameStep = 1.0f / 60.0f;     // s
    std::vector<std::string> args;      // the words after the mode's flag
    std::filesystem::path saveDir;      // the save folder in use
    // Runs one frame of `dt` seconds, paced in real time with a window; false once the run
    // must stop (interrupted, the window closed).
    std::function<bool(float dt)> frame;
};

// A way of running the game that the game adds to the command line (--autoplay ...): it runs
// in place of a script or the main loop, with the engine and the save folder set up.
struct GameMode {
    std::string flag;   // "--autoplay"
    std::string usage;  // "--autoplay job CITY JOB | level N", for --help
    std::string help;   // one line, for --help
    // Returns the exit status (2 for bad arguments).
    std::function<int(ModeContext&)> run;
};

// What the game adds to the engine.
struct GameSetup {
    std::function<void(TypeRegistry&)> registerTypes;
    std::vector<GameMode> modes;
};

// Runs the program; returns the exit status (0 done, 1 a failure, 2 a bad command line).
int RunApp(int argc, const char* const* argv, const GameSetup& game);

}  // namespace eng
