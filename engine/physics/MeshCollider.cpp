/*
 * Checks a triangle list and builds a Bullet triangle-mesh shape from copies of it. A failed check
 * logs the object's path and returns a result without a shape. The copied arrays, the mesh
 * interface over them and the shape leave together in one ColliderShape, because each refers to
 * the one before it.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

void MeshCollider::SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshIndices) {
    vertices = std::move(meshVertices);
    indices = std::move(meshIndices);
    Rebuild();
}

ColliderShape MeshCollider::CreateShape(const glm::vec3& scale) const {
    ColliderShape out;
    const std::string where = gameObject() ? gameObject()->transform()->Path() : "(no object)";
    if (indices.empty() || indices.size() % 3 != 0) {
        Log::Error(Str("MeshCollider on '", where, "': ", indices.size(),
                       " indices is not a whole number of triangles; the collider is empty"));
        return out;
    }
    // An index outside the array would make Bullet read past the vertices.
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Log::Error(Str("MeshCollider on '", where, "': index ", index, " is outside the ",
                           vertices.size(), " vertices; the collider is empty"));
            return out;
        }
    }
    // Scale goes into the vertices themselves, sign included, so the shape needs no local scaling
    // and the offset stays zero.
    out.floats.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        const glm::vec3 scaled = v * scale;
        out.floats.insert(out.floats.end(), {scaled.x, scaled.y, scaled.z});
    }
    out.ints = indices;
    // The interface stores pointers into floats and ints, so both must be complete by now. The
    // strides are in bytes.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.ints.size() / 3), out.ints.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size()), out.floats.data(), 3 * static_cast<int>(sizeof(float)));
    // The bounding tree is built here, so later edits to the vertices need a new shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    return out;
}

}  // namespace eng
