/*
 * Describes a truck's two chase-camera framing values to the type registry under their member
 * names.
 */
#include "game/vehicle/DRVCameraSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void DRVCameraSettings::Reflect(eng::TypeBuilder<DRVCameraSettings>& t) {
    t.Field("distance", &DRVCameraSettings::distance).Field("height", &DRVCameraSettings::height);
}

}  // namespace game
