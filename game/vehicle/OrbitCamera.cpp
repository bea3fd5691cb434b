/*
 * Turns touch, mouse and pad movement into a yaw and a pitch, then places the camera back from a
 * pivot above the target. LateUpdate runs the whole chain: it refreshes mouseDelta_ first because
 * DragThisFrame reads it, feeds both drags through Drag, and only then works out the position. The
 * finger being followed is remembered between frames, so a drag survives other touches coming and
 * going.
 */
#include "game/vehicle/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISystem.h"
#include "game/vehicle/ChaseCamera.h"

namespace game {

namespace {

constexpr int kRightMouseButton = 1;

// A touch that starts on a button, a slider or a held control works that control instead.
bool OnScreenControl(glm::vec2 bottomLeftPixel) {
    const eng::UISystem* ui = eng::UISystem::Current();
    if (!ui) return false;
    // Touches count y up from the bottom and the UI counts it down from the top: on a screen 1080
    // high, y 100 becomes 980.
    const glm::vec2 topLeft{bottomLeftPixel.x, ui->screenSize().y - bottomLeftPixel.y};
    return ui->TargetAt(topLeft) != nullptr;
}

}  // namespace

void OrbitCamera::Drag(glm::vec2 pixels) {
    yaw += pixels.x * dragSpeed;
    // Dragging up lowers the camera: at 0.3 degrees a pixel, 10 pixels up take the pitch from 18
    // to 15.
    pitch = std::clamp(pitch - pixels.y * dragSpeed, minPitch, maxPitch);
}

glm::vec2 TouchDrag(const std::vector<eng::Touch>& touches, int& finger,
                    const std::function<bool(glm::vec2)>& onControl) {
    glm::vec2 drag{0.0f};
    bool held = false;
    for (const eng::Touch& touch : touches) {
        if (touch.phase == eng::TouchPhase::Began && finger < 0 && !onControl(touch.position))
            finger = touch.fingerId;
        if (touch.fingerId != finger) continue;
        const bool over = touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
        held = !over;
        if (!over && touch.phase != eng::TouchPhase::Began) drag += touch.deltaPosition;
    }
    // This also frees the finger when its touch is missing from the list without having ended, so
    // a later touch can take over.
    if (!held) finger = -1;
    return drag;
}

glm::vec2 OrbitCamera::DragThisFrame() {
    const eng::InputSystem& input = eng::Input::Current();
    glm::vec2 drag = TouchDrag(input.touches(), dragFinger_, OnScreenControl);
    // The right mouse button is not a touch: it turns the view wherever it is held.
    if (input.GetMouseButton(kRightMouseButton) && !input.GetMouseButtonDown(kRightMouseButton))
        drag += mouseDelta_;
    return drag;
}

void OrbitCamera::LateUpdate() {
    const eng::Transform* centre = target.get();
    if (!centre) return;
    const eng::InputSystem& input = eng::Input::Current();
    const glm::vec2 mouse = input.mousePosition();
    mouseDelta_ = mouse - lastMouse_;
    lastMouse_ = mouse;
    Drag(DragThisFrame());
    // Unscaled time keeps the stick turning at the same rate when the game is slowed or paused.
    const float dt = eng::Time::unscaledDeltaTime();
    const glm::vec2 stick{input.GetPadAxis(eng::PadAxis::RightX),
                          -input.GetPadAxis(eng::PadAxis::RightY)};
    // Drag multiplies by dragSpeed, so it is divided out here: full stick for 1/60 s gives 120 /
    // 60 / 0.3 = 6.67 pixels, which is 2 degrees. The floor prevents a division by zero.
    Drag(stick * (stickSpeed * dt / std::max(dragSpeed, 1e-4f)));

    glm::vec3 position;
    glm::quat rotation;
    DrawnPoseOf(*centre, position, rotation);
    const glm::vec3 pivot = position + glm::vec3(0.0f, lookHeight, 0.0f);
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    // The way the camera looks: along the yaw, down by the pitch.
    const glm::vec3 look{std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
    eng::Transform& self = *transform();
    self.SetPosition(ClearCameraPlace(pivot, pivot - look * distance, centre, clearance));
    // Aimed last, from wherever the camera was finally placed.
    self.LookAt(pivot);
}

void OrbitCamera::Reflect(eng::TypeBuilder<OrbitCamera>& t) {
    t.Field("target", &OrbitCamera::target)
        .Field("distance", &OrbitCamera::distance)
        .Field("lookHeight", &OrbitCamera::lookHeight)
        .Field("yaw", &OrbitCamera::yaw)
        .Field("pitch", &OrbitCamera::pitch)
        .Field("minPitch", &OrbitCamera::minPitch)
        .Field("maxPitch", &OrbitCamera::maxPitch)
        .Field("dragSpeed", &OrbitCamera::dragSpeed)
        .Field("stickSpeed", &OrbitCamera::stickSpeed);
}

}  // namespace game
