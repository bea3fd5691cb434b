#pragma once
// ColliderShape: a collider's Bullet shape and the data it refers to (module-internal).

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <glm/glm.hpp>

namespace eng {

struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;  // null: the collider is empty
    glm::vec3 offset{0.0f};                   // shape origin in the collider's frame (m)
    // Data Bullet reads from while the shape lives (meshes, heightfields).
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<float> floats;
    std::vector<int> ints;
};

// A sphere of `radius` at `center`, scaled by the largest of the object's scale factors
// (a sphere stays round).
ColliderShape MakeSphereShape(float radius, const glm::vec3& center, const glm::vec3& scale);

}  // namespace eng
