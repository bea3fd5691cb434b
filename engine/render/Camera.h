#pragma once
// Camera: draws the world from its object's pose, +Z forward, +Y up.
//
// Every enabled camera draws each frame, lowest depth first, into its target texture or the
// screen (within rect). Perspective uses a vertical field of view; orthographic shows
// orthographicSize metres above and below the centre.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Frustum.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
    ENG_COMPONENT(Camera)

public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical (degrees)
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height (m)
    float nearClipPlane = 0.3f;     // m
    float farClipPlane = 1000.0f;   // m
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // with SolidColor
    float depth = 0.0f;                                // drawing order: lower first
    int cullingMask = -1;                              // layers drawn, one bit a layer
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as screen fractions
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    // Size of what it draws on: the target texture, else its rect of the screen (pixels).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 projectionMatrix() const;     // GL clip space
    glm::mat4 worldToCameraMatrix() const;  // to GL eye space (-Z forward)
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum::FromMatrix(viewProjectionMatrix()); }

    // Pixels from the bottom-left of the camera's view; z is the distance in front (m).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The ray from the camera through a pixel (bottom-left origin).
    Ray ScreenPointToRay(const glm::vec2& pixel) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    glm::vec4 ScreenToNdc(const glm::vec2& pixel, float ndcZ) const;
};

}  // namespace eng
