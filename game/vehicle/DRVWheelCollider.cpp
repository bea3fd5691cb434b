/*
 * Runs one looping routine per wheel that lays skid marks and eases the tyre's friction towards
 * the grip of the ground below. A pass reads the slip, casts a ray down, blends towards the
 * terrain's painted layers if the controller asks for that, then towards the collider's material,
 * and waits for the pacing interval. Start records the authored stiffness that the dividers apply
 * to, while the working friction curves carry the eased value from pass to pass.
 */
#include "game/vehicle/DRVWheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameStages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/TargetFrameRate.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/Skidmarks.h"
#include "game/vehicle/TerrainSurface.h"
#include "game/vehicle/VehicleRaycast.h"

namespace game {

namespace {

const eng::FrameStages::Id kControllersStage = eng::FrameStages::Register("controllers");

// Grip dividers of the ground kinds.
constexpr float kOrdinaryGround = 1.0f;
constexpr float kSand = 2.0f;
constexpr float kMud = 2.5f;
constexpr float kGrass = 3.0f;

constexpr float kSkidForwardSlip = 0.5f;   // forward slip from which a mark is laid
constexpr float kSkidMinimumSpeed = 1.0f;  // m/s the car must exceed for a mark
constexpr float kPaintedLayer = 0.5f;      // a layer counts when it weighs more than this

// The wheel that said the scene has no skid-mark manager: the line comes once a scene, not
// once a wheel (the garage's showroom holds dozens). It reads null once that scene is gone.
eng::Ref<DRVWheelCollider> toldNoSkidmarks;

eng::PhysicMaterial MaterialNamed(const char* name) {
    eng::PhysicMaterial material;
    material.name = name;
    return material;
}

}  // namespace

// The match is on the instance name: a collider whose material is called "DRVSandPhysics
// (Instance)" is sand, while plain "DRVSandPhysics" is not and gets ordinary grip.
bool IsGroundMaterial(const eng::Collider& collider, const eng::PhysicMaterial& material) {
    return collider.material().name == material.name + " (Instance)";
}

void DRVWheelCollider::Start() {
    wheelCollider = GetComponent<eng::WheelCollider>();
    eng::Transform* top = transform()->root();
    carController = top->GetComponent<DRVCarControllerV2>();
    if (!carController) carController = gameObject()->GetComponentInParent<DRVCarControllerV2>();
    if (DRVCarControllerV2* car = carController.get())
        carRigid = car->GetComponent<eng::Rigidbody>();
    skidmarks = eng::FindObjectOfType<Skidmarks>();
    if (!skidmarks && !toldNoSkidmarks) {
        toldNoSkidmarks = this;
        eng::Log::Info(eng::Str("DRVWheelCollider on '", transform()->Path(),
                                "': no skid-mark manager found in the scene; skid marks will not be drawn"));
    }
    grassPhysicsMaterial = MaterialNamed(kGrassPhysicsName);
    sandPhysicsMaterial = MaterialNamed(kSandPhysicsName);
    mudPhysicsMaterial = MaterialNamed(kMudPhysicsName);
    // Taken once, before the routine eases anything. Reading the curves again at a later enabling
    // would take a reduced grip for the authored one.
    if (eng::WheelCollider* wheel = wheelCollider.get()) {
        forwardFrictionCurve = wheel->forwardFriction;
        sidewaysFrictionCurve = wheel->sidewaysFriction;
        defForwardStiffness = forwardFrictionCurve.stiffness;
        defSidewaysStiffness = sidewaysFrictionCurve.stiffness;
    }
    started_ = true;
    StartWheelRoutine();
}

// Disabling the wheel stops its routine; enabling it again starts it afresh.
void DRVWheelCollider::OnEnable() {
    // Until Start has read the curves there is no authored stiffness to ease towards, so the loop
    // waits for it.
    if (started_) StartWheelRoutine();
}

// Stopping first keeps a single loop per wheel; two would ease the grip faster and both write
// lastSkidmark.
void DRVWheelCollider::StartWheelRoutine() {
    StopAllRoutines();
    StartRoutine(DRVWheelUpdate());
}

eng::Routine DRVWheelCollider::DRVWheelUpdate() {
    for (;;) {
        eng::RaycastHit hit;
        bool grounded = false;
        bool onTerrain = false;
        {
            eng::StageTimer timer(kControllersStage);  // not across the waits
            LaySkidmark();
            const eng::Transform& self = *transform();
            const eng::Transform* car = carController ? carController->transform() : nullptr;
            // The ray follows the wheel's own down axis and has no length limit, so a wheel in the
            // air still takes the grip of the ground found below it.
            grounded = RaycastPastVehicle(self.position(), -self.up(), eng::Physics::kInfinity, car, hit);
            onTerrain = grounded && TerrainStep(hit);
        }
        // A terrain sample puts the material step off to the next frame, so the two do not load
        // the same frame; the hit is kept across the wait.
        if (onTerrain) co_await eng::NextFrame{};
        if (grounded) {
            eng::StageTimer timer(kControllersStage);
            MaterialStep(hit);
        }
        co_await TargetFrameRate::SlowWait();
    }
}

// The slip fields are refreshed only if the scene has a Skidmarks, and read zero while the wheel
// is off the ground.
void DRVWheelCollider::LaySkidmark() {
    Skidmarks* marks = skidmarks.get();
    if (!marks) return;
    eng::WheelHit contact;
    const eng::WheelCollider* wheel = wheelCollider.get();
    const bool grounded = wheel && wheel->GetGroundHit(contact);
    wheelSlipAmountSideways = grounded ? std::fabs(contact.sidewaysSlip) : 0.0f;
    wheelSlipAmountForward = grounded ? std::fabs(contact.forwardSlip) : 0.0f;
    const eng::Rigidbody* body = carRigid.get();
    // With no car body the speed counts as zero, which is under the minimum, so no mark is laid.
    const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
    const bool slipping =
        wheelSlipAmountForward > kSkidForwardSlip || wheelSlipAmountSideways > startSlipValue;
    if (grounded && slipping && glm::length(velocity) > kSkidMinimumSpeed) {
        // A little ahead of the contact, so the mark is under the tyre when the frame shows it.
        const glm::vec3 at = contact.point + velocity * 2.0f * eng::Time::deltaTime();
        // Forward slip 1.0 and sideways slip 0.4 give 1.0 / 2.5 + 0.4 * 0.5 = 0.6.
        const float intensity = wheelSlipAmountForward / 2.5f + wheelSlipAmountSideways * 0.5f;
        lastSkidmark = marks->AddSkidMark(at, contact.normal, intensity, lastSkidmark);
    } else {
        lastSkidmark = -1;
    }
}

bool DRVWheelCollider::TerrainStep(const eng::RaycastHit& hit) {
    const DRVCarControllerV2* car = carController.get();
    if (!car || !car->UseTerrainSplatMapForGroundPhysic) return false;
    if (!dynamic_cast<const eng::HeightfieldCollider*>(hit.collider)) return false;
    const std::vector<float> mix = TerrainSurface::GetTextureMix(transform()->position());
    auto painted = [&](size_t layer) { return layer < mix.size() && mix[layer] > kPaintedLayer; };
    // Layers are tried in order and the first above half decides. If none of these three is, the
    // grip is left alone here, yet the terrain still counts as sampled.
    if (painted(0))
        SetWheelStiffnessByGroundPhysic(kOrdinaryGround);
    else if (painted(1))
        SetWheelStiffnessByGroundPhysic(kSand);
    else if (painted(2))
        SetWheelStiffnessByGroundPhysic(kGrass);
    return true;
}

void DRVWheelCollider::MaterialStep(const eng::RaycastHit& hit) {
    // A missing collider or a material of another name keeps this value, so the grip eases back up
    // after sand, mud or grass.
    float divider = kOrdinaryGround;
    if (hit.collider && IsGroundMaterial(*hit.collider, grassPhysicsMaterial))
        divider = kGrass;
    else if (hit.collider && IsGroundMaterial(*hit.collider, sandPhysicsMaterial))
        divider = kSand;
    else if (hit.collider && IsGroundMaterial(*hit.collider, mudPhysicsMaterial))
        divider = kMud;
    SetWheelStiffnessByGroundPhysic(divider);
}

// The divider applies to the authored stiffness, not the eased one, so repeated calls settle at
// the target instead of shrinking further. It must not be zero.
void DRVWheelCollider::SetWheelStiffnessByGroundPhysic(float stiffnessDivider) {
    // The share of the gap closed per call grows with the frame time and is held to 1, reached at
    // 0.2 s, so a long frame cannot overshoot. At 0.02 s it is 0.1: stiffness 1.0 heading for 0.5
    // on sand goes to 0.95.
    const float k = std::clamp(eng::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    forwardFrictionCurve.stiffness +=
        (defForwardStiffness / stiffnessDivider - forwardFrictionCurve.stiffness) * k;
    sidewaysFrictionCurve.stiffness +=
        (defSidewaysStiffness / stiffnessDivider - sidewaysFrictionCurve.stiffness) * k;
    if (eng::WheelCollider* wheel = wheelCollider.get()) {
        wheel->forwardFriction = forwardFrictionCurve;
        wheel->sidewaysFriction = sidewaysFrictionCurve;
    }
}

void DRVWheelCollider::Reflect(eng::TypeBuilder<DRVWheelCollider>& t) {
    t.Field("carController", &DRVWheelCollider::carController)
        .Field("carRigid", &DRVWheelCollider::carRigid)
        .Field("startSlipValue", &DRVWheelCollider::startSlipValue)
        .Field("skidmarks", &DRVWheelCollider::skidmarks)
        .Field("lastSkidmark", &DRVWheelCollider::lastSkidmark)
        .Field("wheelCollider", &DRVWheelCollider::wheelCollider)
        .Field("wheelSlipAmountSideways", &DRVWheelCollider::wheelSlipAmountSideways)
        .Field("wheelSlipAmountForward", &DRVWheelCollider::wheelSlipAmountForward)
        .Field("forwardFrictionCurve", &DRVWheelCollider::forwardFrictionCurve)
        .Field("sidewaysFrictionCurve", &DRVWheelCollider::sidewaysFrictionCurve)
        .Field("defForwardStiffness", &DRVWheelCollider::defForwardStiffness)
        .Field("defSidewaysStiffness", &DRVWheelCollider::defSidewaysStiffness)
        .Action("SetWheelStiffnessByGroundPhysic", &DRVWheelCollider::SetWheelStiffnessByGroundPhysic);
}

}  // namespace game
