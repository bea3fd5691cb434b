#pragma once
// The cargohaul program: command line, settings, the save folder, the engine, then either a
// console script or the main loop.
//
// Without a window (the only way for now) the game runs headless at the fixed frame step. A
// script starts in an empty world unless --scene names one; without a script the game opens
// --scene or the first scene of the build list and runs until interrupted or --frames frames.

#include <functional>

namespace eng {

class TypeRegistry;

// What the game adds to the engine.
struct GameSetup {
    std::function<void(TypeRegistry&)> registerTypes;
};

// Runs the program; returns the exit status (0 done, 1 a failure, 2 a bad command line).
int RunApp(int argc, const char* const* argv, const GameSetup& game);

}  // namespace eng
