/*
 * Enters the vehicle enums, the two curve records and the vehicle components in the type registry.
 * Enums and records are spelled out here, with their names and numbers or fields, while components
 * are passed to Add by type alone. What a component exposes therefore comes from its own class, as
 * in TrafficSwitch::Reflect.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/vehicle/AIManager.h"
#include "game/vehicle/AutoDoor.h"
#include "game/vehicle/CamRotation.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVAIBrakeZone.h"
#include "game/vehicle/DRVAICarController.h"
#include "game/vehicle/DRVAIWaypointsContainer.h"
#include "game/vehicle/DRVCabNeedle.h"
#include "game/vehicle/DRVCamManager.h"
#include "game/vehicle/DRVCameraSettings.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/DRVCockpitCamera.h"
#include "game/vehicle/DRVDashboard.h"
#include "game/vehicle/DRVDialFace.h"
#include "game/vehicle/DRVTruckTrailer.h"
#include "game/vehicle/DRVWheelCamera.h"
#include "game/vehicle/DRVWheelCollider.h"
#include "game/vehicle/LampGlow.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/LookAtObject.h"
#include "game/vehicle/MobileControls.h"
#include "game/vehicle/OrbitCamera.h"
#include "game/vehicle/SelectTrailerTriggerScript.h"
#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/TerrainSurface.h"
#include "game/vehicle/TorqueCurve.h"
#include "game/vehicle/TrafficSwitch.h"
#include "game/vehicle/TrailerManager.h"
#include "game/vehicle/TriggerTag.h"
#include "game/vehicle/VehicleLamp.h"
#include "game/vehicle/WheelVisual.h"

namespace game {

void RegisterVehicleTypes(eng::TypeRegistry& registry) {
    // Names are paired with plain numbers and not with the enumerators, so renumbering one of
    // these enums means changing its list here as well.
    eng::RegisterEnum<WheelType>("WheelType", {{"FWD", 0}, {"RWD", 1}, {"AWD", 2}});
    // These numbers are not TerrainSurface's layer indices: grass is 1 here but layer 2 there, and
    // sand is 2 here but layer 1 there. A layer index has to be mapped to a GroundMaterial, not
    // cast.
    eng::RegisterEnum<GroundMaterial>("GroundMaterial", {{"Asphalt", 0}, {"Grass", 1}, {"Sand", 2}});
    eng::RegisterEnum<MobileGUIType>("MobileGUIType", {{"UIController", 0}, {"NGUIController", 1}});
    eng::RegisterEnum<DashboardType>("DashboardType", {{"UIDashboard", 0}, {"NGUIDashboard", 1}});
    eng::RegisterEnum<CabGauge>("CabGauge", {{"Speed", 0}, {"Revs", 1}});
    // A record lists its fields on the spot, so a field added to CurveKey also needs a Field call
    // here to be part of the record.
    eng::RegisterRecord<CurveKey>("CurveKey", [](eng::RecordBuilder<CurveKey>& r) {
        r.Field("time", &CurveKey::time).Field("value", &CurveKey::value);
    });
    // Registered after CurveKey, the element type of its keys list.
    eng::RegisterRecord<TorqueCurve>("TorqueCurve",
                                     [](eng::RecordBuilder<TorqueCurve>& r) { r.Field("keys", &TorqueCurve::keys); });
    // CurveKey and TorqueCurve are missing from the components because they are plain values held
    // by other types, not components themselves. A new vehicle component needs its header included
    // above and a line in this list.
    registry.Add<VehicleLamp>();
    registry.Add<DRVCarControllerV2>();
    registry.Add<DRVAIWaypointsContainer>();
    registry.Add<DRVAIBrakeZone>();
    registry.Add<DRVAICarController>();
    registry.Add<AIManager>();
    registry.Add<TrafficSwitch>();
    registry.Add<ChaseCamera>();
    registry.Add<OrbitCamera>();
    registry.Add<DRVCameraSettings>();
    registry.Add<DRVCockpitCamera>();
    registry.Add<DRVWheelCamera>();
    registry.Add<CamRotation>();
    registry.Add<LookAtObject>();
    registry.Add<DRVCamManager>();
    registry.Add<DRVDashboard>();
    registry.Add<DRVDialFace>();
    registry.Add<DRVCabNeedle>();
    registry.Add<Skidmarks>();
    registry.Add<TerrainSurface>();
    registry.Add<DRVWheelCollider>();
    registry.Add<LightManager>();
    registry.Add<TrailerManager>();
    registry.Add<AutoDoor>();
    registry.Add<TriggerTag>();
    registry.Add<MobileControls>();
    registry.Add<DRVTruckTrailer>();
    registry.Add<SelectTrailerTriggerScript>();
    registry.Add<WheelVisual>();
    registry.Add<LampGlow>();
}

}  // namespace game
