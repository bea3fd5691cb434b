#pragma once
// OrbitCamera: circles a target at `distance`; dragging turns it round the target and up or
// down. A drag is a touch or the mouse held down anywhere but on a control of the screen (or
// the right mouse button anywhere); the game pad's right stick turns it too. It follows the
// target's drawn pose, stays in sight of it and above the ground like the chase camera.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/vehicle/CameraClearance.h"

namespace eng {
template <class T>
class TypeBuilder;
struct Touch;
}  // namespace eng

namespace game {

// Follows the one touch that drags a view: the first to begin where `onControl` says there is
// no on-screen control. `finger` holds that touch's id between frames (-1 none). Returns this
// frame's movement of it (pixels, y up).
glm::vec2 TouchDrag(const std::vector<eng::Touch>& touches, int& finger,
                    const std::function<bool(glm::vec2)>& onControl);

class OrbitCamera : public eng::Behaviour {
    ENG_COMPONENT(OrbitCamera)

public:
    eng::Ref<eng::Transform> target;
    float distance = 12.0f;      // from the target (m)
    float lookHeight = 2.0f;     // the point circled, above the target's origin (m)
    float yaw = 30.0f;           // degrees about the world's up axis, 0 looking along +Z
    float pitch = 18.0f;         // degrees above the horizon
    float minPitch = 2.0f;       // degrees
    float maxPitch = 80.0f;      // degrees
    float dragSpeed = 0.3f;      // degrees per pixel dragged
    float stickSpeed = 120.0f;   // degrees per second at full stick
    CameraClearance clearance;

    void LateUpdate() override;

    // Turns the view by a drag of `pixels` (x right, y up).
    void Drag(glm::vec2 pixels);

    static void Reflect(eng::TypeBuilder<OrbitCamera>& t);

private:
    glm::vec2 DragThisFrame();
    int dragFinger_ = -1;  // the touch turning the view, -1 none
    glm::vec2 lastMouse_{0.0f};
    glm::vec2 mouseDelta_{0.0f};  // pixels the mouse moved this frame
};

}  // namespace game
