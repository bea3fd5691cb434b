#pragma once
// ChaseCamera: the camera that follows the player's truck from behind at `distance` and
// `height`.
//
// After all per-frame work it stands `distance` behind the truck along the truck's heading
// and `height` above it, looking at a point over the cab. Only the heading and the height
// are eased (the distance is kept exactly), so at full speed the truck stays the same size on
// screen, while in a tight turn the camera swings round a little after the truck and shows
// its side, never more than `maxHeadingLag`. It follows the truck's drawn pose (between
// physics steps), so truck and camera move together without judder. A building between
// the truck and the camera pulls the camera in front of it; it never goes below the ground.
// A new target, or enabling the camera, puts it straight in place.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicle/CameraClearance.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ChaseCamera : public eng::Behaviour {
    ENG_COMPONENT(ChaseCamera)

public:
    eng::Ref<eng::Transform> playerCar;  // the followed truck
    float distance = 10.0f;              // behind the truck (m)
    float height = 4.0f;                 // above the truck (m)
    float lookHeight = 2.0f;             // the point looked at, above the truck's origin (m)
    float headingDamping = 3.0f;         // share of the heading gap closed per second (1/s)
    float heightDamping = 2.0f;          // likewise for the height (1/s)
    float maxHeadingLag = 50.0f;         // degrees the camera may trail the truck's heading
    CameraClearance clearance;

    void OnEnable() override;
    void LateUpdate() override;

    // Puts the camera at its place behind the truck at once, with nothing eased.
    void SnapToTarget();
    // A brief jolt of the view, as after a hit: `strength` 0..1 scales its size.
    void Shake(float strength);

    static void Reflect(eng::TypeBuilder<ChaseCamera>& t);

private:
    void Follow(float dt, bool snap);
    glm::vec3 ShakeOffset(float dt);

    const eng::Transform* followed_ = nullptr;  // the target the eased state belongs to
    float heading_ = 0.0f;                      // degrees about the world's up axis
    float heightAbove_ = 0.0f;                  // the camera's eased height (m, world)
    float shakeLeft_ = 0.0f;                    // time the jolt still lasts (s)
    float shakeStrength_ = 0.0f;                // 0..1
};

// The pose a camera should follow for a truck: its body's drawn pose when it has a body.
void DrawnPoseOf(const eng::Transform& truck, glm::vec3& position, glm::quat& rotation);

}  // namespace game
