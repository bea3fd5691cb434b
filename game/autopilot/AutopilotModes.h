#pragma once
// The program's autopilot runs: --autoplay job CITY JOB | level N (one drive, its figures, exit 0
// only on a delivery), and the others the autopilot serves.

#include <vector>

#include "engine/app/App.h"

namespace game {

std::vector<eng::GameMode> AutopilotModes();

}  // namespace game
