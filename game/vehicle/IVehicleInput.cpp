/*
 * Holds the current input as a pointer that owns nothing, so an installed input must outlive its
 * use here.
 */
#include "game/vehicle/IVehicleInput.h"

#include "game/vehicle/DeviceVehicleInput.h"

namespace game {

namespace {
DeviceVehicleInput deviceInput;
IVehicleInput* current = &deviceInput;
}  // namespace

IVehicleInput& CurrentVehicleInput() { return *current; }

void SetCurrentVehicleInput(IVehicleInput* input) { current = input ? input : &deviceInput; }

}  // namespace game
