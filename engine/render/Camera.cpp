/*
 * Turns a camera's pose and lens settings into matrices, and converts points between the world and
 * the pixels of its view. Everything builds on pixelWidth and pixelHeight: they give the aspect,
 * which shapes the projection, which the point and ray conversions then use. Enabled cameras stand
 * in a shared list that OnEnable and OnDisable maintain, and main searches it by tag.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {
EnabledList<Camera>& Cameras() {
    return EnabledList<Camera>::Of();
}
}  // namespace

// The list holds raw pointers, so a destroyed camera must not stay in it. Removing one that
// OnDisable already took out does nothing.
Camera::~Camera() {
    Cameras().Remove(this);
}
void Camera::OnEnable() {
    Cameras().Add(this);
}
void Camera::OnDisable() {
    Cameras().Remove(this);
}
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras().items();
}

Camera* Camera::main() {
    for (Camera* camera : Cameras().items())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

int Camera::pixelWidth() const {
    if (targetTexture) return targetTexture->width();
    // A screen 1920 wide with rect.z 0.5 gives 960. The floor of 1 keeps aspect from dividing by
    // zero when the window or rect shrinks to nothing.
    return std::max(1, static_cast<int>(static_cast<float>(Screen::width()) * rect.z));
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    return std::max(1, static_cast<int>(static_cast<float>(Screen::height()) * rect.w));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 gives w = 10, a view 20 m wide and 10 m high.
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The inverse of the camera's pose without scale, then +Z forward turned into GL's -Z.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The flip stands leftmost so that it acts after the inverse: a point 10 m ahead goes to z =
    // 10 in the camera's own axes, then to -10.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

// NDC 0 lands mid-view, so x is 400 on a view 800 wide. Behind the camera the returned z is
// negative and a perspective divide mirrors x and y, so check z before using them.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), -eye.z};
}

glm::vec4 Camera::ScreenToNdc(const glm::vec2& pixel, float ndcZ) const {
    return {pixel.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
            pixel.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f, ndcZ, 1.0f};
}

// Unprojects the pixel at both ends of the depth range, which works for perspective and
// orthographic alike. The origin therefore lies on the near plane, not at the camera's position.
Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    const glm::mat4 toWorld = glm::inverse(viewProjectionMatrix());
    glm::vec4 nearPoint = toWorld * ScreenToNdc(pixel, -1.0f);
    glm::vec4 farPoint = toWorld * ScreenToNdc(pixel, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace eng
