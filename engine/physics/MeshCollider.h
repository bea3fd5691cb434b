#pragma once
// MeshCollider: a triangle mesh for static (or kinematic) scenery: roads, ramps, buildings.
// Bullet cannot simulate a concave mesh on a moving dynamic body; such a body is warned about
// and its mesh still takes part in ray casts and triggers.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class MeshCollider final : public Collider {
    ENG_COMPONENT(MeshCollider)

public:
    std::vector<glm::vec3> vertices;  // in the object's frame (m)
    std::vector<int> indices;         // three a triangle, into vertices

    // Replaces the mesh and rebuilds the shape when enabled. Indices out of range, a count that
    // is not a multiple of three or an empty mesh are reported and leave the collider empty.
    void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshIndices);

    ColliderShape CreateShape(const glm::vec3& scale) const override;
};

}  // namespace eng
