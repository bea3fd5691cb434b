#pragma once
// Physics: the game's static view of the current world's physics: ray casts and gravity.
// With no PhysicsWorld on the current world, a ray hits nothing.

#include <limits>

#include <glm/glm.hpp>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's body, null when static
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the collider's object's transform
    Transform* root = nullptr;         // the top object of that hierarchy
    glm::vec3 point{0.0f};             // m, world
    glm::vec3 normal{0.0f};            // surface normal facing the ray's origin
    float distance = 0.0f;             // m from the origin
};

class Physics {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along direction (need not be unit length) within maxDistance metres, on
    // a collider whose object's layer is in layerMask; trigger volumes only when hitTriggers.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, int layerMask = kAllLayers, bool hitTriggers = false);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity, int layerMask = kAllLayers,
                        bool hitTriggers = false);

    static glm::vec3 gravity();  // m/s^2
    static void SetGravity(const glm::vec3& g);
};

}  // namespace eng
