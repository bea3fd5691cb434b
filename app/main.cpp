// cargohaul: the game. Everything but the game's own types and runs is the engine's app
// (engine/app).

#include "engine/app/App.h"
#include "game/GameTypes.h"
#include "game/autopilot/AutopilotModes.h"

int main(int argc, char** argv) {
    return eng::RunApp(argc, argv, {.registerTypes = game::RegisterGameTypes, .modes = game::AutopilotModes()});
}
