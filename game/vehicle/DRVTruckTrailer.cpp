/*
 * Couples a trailer to the truck above it, widens the chase view for it and keeps its wheels
 * placed and turning. Awake completes the hitch; Start finds the truck's controller and begins the
 * wheel routine, which sets and spins the models once per physics step. FixedUpdate separately
 * feeds the truck's pedal to the wheel colliders. Enabling and disabling add and take back one
 * camera offset, with framed_ recording whether it is in place.
 */
#include "game/vehicle/DRVTruckTrailer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/HitchJoint.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCameraSettings.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

void DRVTruckTrailer::Awake() {
    // Hitched before the first physics step, so the trailer never falls free for a step.
    eng::Transform* top = transform()->root();
    auto* hitch = GetComponent<eng::HitchJoint>();
    // A hitch that already has a body keeps it, and a trailer that is itself the top object has no
    // truck to join.
    if (hitch && !hitch->connectedBody && top != transform())
        hitch->connectedBody = top->GetComponent<eng::Rigidbody>();
}

void DRVTruckTrailer::Start() {
    rigid = GetComponent<eng::Rigidbody>();
    carController = transform()->root()->GetComponent<DRVCarControllerV2>();
    rotationValues.assign(wheelColliders.size(), 0.0f);
    if (eng::Rigidbody* body = rigid.get()) {
        if (COM) body->SetCenterOfMass(transform()->InverseTransformPoint(COM->position()));
    }
    StartRoutine(WheelRoutine());
    EnableOn = true;
}

void DRVTruckTrailer::OnEnable() {
    // Before Start has run the flag is false and Start begins the routine itself, so the first
    // enabling does not add a second one.
    if (EnableOn) StartRoutine(WheelRoutine());
    if (!framed_) FrameTrailer(1.0f);
}

void DRVTruckTrailer::OnDisable() {
    if (framed_) FrameTrailer(-1.0f);
}

// Without settings on the truck framed_ stays as it was, so disabling does not take away an offset
// that was not added. The offsets must not change between the two calls: 8 m becomes 20 with a
// pull-back of 12, and only the same 12 brings it back.
void DRVTruckTrailer::FrameTrailer(float sign) {
    eng::Transform* top = transform()->root();
    auto* settings = top != transform() ? top->GetComponent<DRVCameraSettings>() : nullptr;
    if (!settings) return;
    const float distance = settings->distance, height = settings->height;
    settings->distance += sign * cameraPullBack;
    settings->height += sign * cameraRaise;
    framed_ = sign > 0.0f;
    // The chase camera took the old framing at the last view change; one that still holds it
    // (following this truck) takes the new one now, the others at their next view change.
    const PlayManager* hub = PlayManager::instance.get();
    ChaseCamera* chase = hub ? hub->CarSelect.get() : nullptr;
    if (chase && chase->distance == distance && chase->height == height) {
        chase->distance = settings->distance;
        chase->height = settings->height;
    }
}

eng::Routine DRVTruckTrailer::WheelRoutine() {
    for (;;) {
        WheelAlignment();
        co_await eng::PhysicsStep{};
    }
}

void DRVTruckTrailer::WheelAlignment() {
    // A list edited after start (or a scene with fewer models than colliders) aligns what pairs up.
    rotationValues.resize(wheelColliders.size(), 0.0f);
    for (size_t i = 0; i < wheelColliders.size() && i < wheelTransforms.size(); ++i)
        AlignWheel(i);
}

void DRVTruckTrailer::AlignWheel(size_t i) {
    eng::WheelCollider* wheel = wheelColliders[i].get();
    eng::Transform* model = wheelTransforms[i].get();
    if (!wheel || !model) return;
    const float s = transform()->localScale().y;
    const eng::Transform& mount = *wheel->transform();
    const glm::vec3 origin = mount.TransformPoint(wheel->center);
    const glm::vec3 up = mount.up();

    eng::RaycastHit hit;
    // The ray spans full droop plus the tyre: with suspension 0.2, radius 0.5 and scale 1 it is
    // 0.7 long. A hit 0.6 down puts the model's centre 0.6 - 0.5 = 0.1 below the origin; a miss
    // hangs it at 0.2.
    const bool hitSomething = eng::Physics::Raycast(origin, -up, (wheel->suspensionDistance + wheel->radius) * s,
                                                    hit, eng::Physics::kAllLayers, false);
    // A hit on the trailer's own parts or on a trigger counts as no ground, so the wheel hangs at
    // full droop.
    const bool ownPart = hitSomething && hit.transform && hit.transform->IsChildOf(transform());
    const bool grounded = hitSomething && !ownPart && !hit.collider->isTrigger;
    model->SetPosition(grounded ? hit.point + up * wheel->radius * s
                                : origin - up * wheel->suspensionDistance * s);

    float& angle = rotationValues[i];
    // The model shows the angle summed up to the previous step; this step's turn is added
    // afterwards. At 100 rpm and a 0.02 s step that is 600 * 0.02 = 12 degrees.
    model->SetRotation(mount.rotation() * glm::angleAxis(glm::radians(angle), glm::vec3(1.0f, 0.0f, 0.0f)));
    // rpm x 6 is degrees per second; kept within a turn so a long drive loses no precision.
    angle = std::fmod(angle + wheel->rpm() * 6.0f * eng::Time::fixedDeltaTime(), 360.0f);
}

void DRVTruckTrailer::FixedUpdate() {
    const DRVCarControllerV2* truck = carController.get();
    if (!truck) return;
    const PlayManager* hub = PlayManager::instance.get();
    const bool reverse = hub && IsShown(hub->GBI);
    // Without a PlayManager the gas drives forwards; in reverse the brake pedal's value is
    // negated, so 0.5 gives -0.5.
    const float torque = reverse ? -truck->brakeInput : truck->gasInput;
    for (const eng::Ref<eng::WheelCollider>& wheel : wheelColliders)
        if (eng::WheelCollider* w = wheel.get()) w->motorTorque = torque;
}

void DRVTruckTrailer::Reflect(eng::TypeBuilder<DRVTruckTrailer>& t) {
    t.Field("carController", &DRVTruckTrailer::carController)
        .Field("wheelTransforms", &DRVTruckTrailer::wheelTransforms)
        .Field("wheelColliders", &DRVTruckTrailer::wheelColliders)
        .Field("rigid", &DRVTruckTrailer::rigid)
        .Field("rotationValues", &DRVTruckTrailer::rotationValues)
        .Field("COM", &DRVTruckTrailer::COM)
        .Field("EnableOn", &DRVTruckTrailer::EnableOn)
        .Field("cameraPullBack", &DRVTruckTrailer::cameraPullBack)
        .Field("cameraRaise", &DRVTruckTrailer::cameraRaise)
        .Action("WheelAlignment", &DRVTruckTrailer::WheelAlignment);
}

}  // namespace game
