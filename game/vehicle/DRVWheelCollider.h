#pragma once
// DRVWheelCollider: a vehicle wheel's ground effects. Its wheel routine, started when the wheel
// starts and again whenever it is re-enabled, runs on the pacing interval (TargetFrameRate
// frequency):
//  - skid marks: while the tyre slips (forward slip over 0.5 or sideways over startSlipValue)
//    and the car moves faster than 1 m/s, a mark joins the wheel's strip in the scene's
//    Skidmarks; otherwise the strip is broken, so the next mark starts a new one;
//  - grip by ground kind: a ray straight down finds the ground; its physical material, or on a
//    terrain (with the controller's UseTerrainSplatMapForGroundPhysic) its painted layers,
//    give full grip on ordinary ground (rock, roads), half on sand, 40 % on mud and a third on
//    grass. The stiffness eases
//    there over several passes (SetWheelStiffnessByGroundPhysic), never at once.
// It goes on the wheel's object, beside its WheelCollider, under the car's controller.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
template <class T>
class TypeBuilder;
class Rigidbody;
struct RaycastHit;
}  // namespace eng

namespace game {

class DRVCarControllerV2;
class Skidmarks;

// The ground materials' names as scenes give them to colliders.
inline constexpr const char* kGrassPhysicsName = "DRVGrassPhysics";
inline constexpr const char* kSandPhysicsName = "DRVSandPhysics";
inline constexpr const char* kMudPhysicsName = "DRVMudPhysics";

// A collider's own copy of a material is named after it with " (Instance)".
bool IsGroundMaterial(const eng::Collider& collider, const eng::PhysicMaterial& material);

class DRVWheelCollider : public eng::Behaviour {
    ENG_COMPONENT(DRVWheelCollider)

public:
    eng::Ref<DRVCarControllerV2> carController;  // on the top object of the wheel's hierarchy
    eng::Ref<eng::Rigidbody> carRigid;           // the car's body
    float startSlipValue = 0.25f;                // sideways slip from which a mark is laid
    eng::Ref<Skidmarks> skidmarks;               // the scene's, if any
    int lastSkidmark = -1;                       // the strip's last mark; -1 none
    eng::Ref<eng::WheelCollider> wheelCollider;  // the own physical wheel
    float wheelSlipAmountSideways = 0.0f;        // |slip| at the last pass
    float wheelSlipAmountForward = 0.0f;
    eng::PhysicMaterial grassPhysicsMaterial;
    eng::PhysicMaterial sandPhysicsMaterial;
    eng::PhysicMaterial mudPhysicsMaterial;
    eng::WheelFrictionCurve forwardFrictionCurve;   // working copies of the wheel's curves
    eng::WheelFrictionCurve sidewaysFrictionCurve;
    float defForwardStiffness = 1.0f;  // as authored
    float defSidewaysStiffness = 1.0f;

    void Start() override;
    void OnEnable() override;

    // Eases both stiffnesses towards their authored value / stiffnessDivider.
    void SetWheelStiffnessByGroundPhysic(float stiffnessDivider);
    // One full pass's skid-mark step (the routine calls it; tests too).
    void LaySkidmark();

    static void Reflect(eng::TypeBuilder<DRVWheelCollider>& t);

private:
    eng::Routine DRVWheelUpdate();
    bool TerrainStep(const eng::RaycastHit& hit);  // true: it sampled the terrain
    void MaterialStep(const eng::RaycastHit& hit);
    void StartWheelRoutine();

    bool started_ = false;
};

}  // namespace game
