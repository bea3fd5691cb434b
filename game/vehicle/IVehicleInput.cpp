#include "game/vehicle/IVehicleInput.h"

namespace game {

namespace {
NullVehicleInput nullInput;
IVehicleInput* current = &nullInput;
}  // namespace

IVehicleInput& CurrentVehicleInput() { return *current; }

void SetCurrentVehicleInput(IVehicleInput* input) { current = input ? input : &nullInput; }

}  // namespace game
