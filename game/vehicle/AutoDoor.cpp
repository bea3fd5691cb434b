/*
 * Slides two door leaves between marker objects. The trigger callbacks set or clear DoorOn for the
 * tagged truck, and the shared step picks each leaf's open or closed marker from that flag, so a
 * truck leaving midway turns the leaves round from where they are.
 */
#include "game/vehicle/AutoDoor.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {

// Moves `leaf` towards `marker` by at most `maxStep`, landing on it when it is nearer.
void MoveTowards(eng::GameObject* leaf, const eng::GameObject* marker, float maxStep) {
    if (!leaf || !marker || maxStep <= 0.0f) return;
    eng::Transform& t = *leaf->transform();
    const glm::vec3 target = marker->transform()->position();
    const glm::vec3 gap = target - t.position();
    const float distance = glm::length(gap);
    // The division runs only when distance exceeds the positive maxStep, so it is never by zero.
    // At speed 2 and a 0.02 s frame the step is 0.04, and a gap of 1 is scaled by 0.04.
    t.SetPosition(distance <= maxStep ? target : t.position() + gap * (maxStep / distance));
}

}  // namespace

bool IsMainTruck(const eng::Collider* other) {
    // Null gives false, so the callbacks can hand on their argument unchecked.
    return other && other->gameObject()->CompareTag("mainTruck");
}

void AutoDoor::OnTriggerEnter(eng::Collider* other) {
    if (!IsMainTruck(other)) return;
    DoorOn = true;
    StepLeaves();
}

void AutoDoor::OnTriggerExit(eng::Collider* other) {
    if (!IsMainTruck(other)) return;
    DoorOn = false;
    StepLeaves();
}

void AutoDoor::LateUpdate() { StepLeaves(); }

void AutoDoor::StepLeaves() {
    const float step = DoorSpeed * eng::Time::deltaTime();
    MoveTowards(LeftDoor.get(), (DoorOn ? LeftDoorOpen : LeftDoorPos).get(), step);
    MoveTowards(RightDoor.get(), (DoorOn ? RightDoorOpen : RightDoorPos).get(), step);
}

void AutoDoor::Reflect(eng::TypeBuilder<AutoDoor>& t) {
    t.Field("DoorOn", &AutoDoor::DoorOn)
        .Field("DoorSpeed", &AutoDoor::DoorSpeed)
        .Field("LeftDoor", &AutoDoor::LeftDoor)
        .Field("RightDoor", &AutoDoor::RightDoor)
        .Field("LeftDoorOpen", &AutoDoor::LeftDoorOpen)
        .Field("RightDoorOpen", &AutoDoor::RightDoorOpen)
        .Field("LeftDoorPos", &AutoDoor::LeftDoorPos)
        .Field("RightDoorPos", &AutoDoor::RightDoorPos);
}

}  // namespace game
