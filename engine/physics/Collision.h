#pragma once
// Collision: what OnCollisionEnter receives. It describes the *other* side of the contact pair
// as seen from the component's object.

#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position of the contact (m)
    glm::vec3 normal{0.0f};   // unit normal pointing from the other collider towards this one
    float separation = 0.0f;  // signed distance between the surfaces (m), < 0 when overlapping
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    glm::vec3 relativeVelocity{0.0f};  // velocity of this side minus the other's, at the first
                                       // contact (m/s)
    std::vector<ContactPoint>
        contacts;  // may be empty: a touching pair with no points reports none
};

}  // namespace eng
