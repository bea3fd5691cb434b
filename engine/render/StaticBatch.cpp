/*
 * Gathers the mesh renderers below this object, sorts their sections into groups that can share
 * one renderer, and bakes each group's vertices into this object's local space. Combine first
 * reads the parts into a map of groups, then switches the merged parts off, then makes one child
 * object with a mesh renderer for each group. The new renderers are remembered in made_, so a
 * later Combine passes over them, while parts merged earlier drop out because they are disabled.
 */
#include "engine/render/StaticBatch.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

struct GroupKey {
    int cellX, cellZ, layer;
    std::string texture;
    bool transparent;
    bool castsShadows;
    MaterialKind material;
    // Ordering for the map: two parts share a group only when all these values are equal. A new
    // field has to be added here too, or parts that differ in it would be merged together.
    auto Tie() const {
        return std::tie(cellX, cellZ, layer, texture, transparent, castsShadows, material);
    }
    bool operator<(const GroupKey& other) const { return Tie() < other.Tie(); }
};

struct Group {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// Appends one section of the renderer's mesh (the vertices it uses), moved by `toBatch`
// (mesh space to the batch's space) and coloured by the renderer's colour.
void Append(Group& group, const Mesh& mesh, const MeshSection& section, const glm::mat4& toBatch,
            const Color& color) {
    // The inverse transpose keeps normals at right angles to their faces under uneven scale: with
    // a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), then is brought back to unit
    // length.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toBatch));
    const glm::vec4 tint{color.r, color.g, color.b, color.a};
    constexpr uint32_t kUnused = UINT32_MAX;
    // Remembers where each mesh vertex went, so one shared by several triangles is copied once.
    // With 24 vertices already in the group, section indices 5, 6, 7, 5 become 24, 25, 26, 24.
    std::vector<uint32_t> placed(mesh.vertices().size(), kUnused);  // mesh vertex -> group's
    for (uint32_t i = section.firstIndex; i < section.firstIndex + section.indexCount; ++i) {
        const uint32_t index = mesh.indices()[i];
        if (placed[index] == kUnused) {
            const Vertex& v = mesh.vertices()[index];
            const glm::vec3 normal = normalMatrix * v.normal;
            // A normal of length zero cannot be normalised; the mesh's own is kept then.
            const float length = glm::length(normal);
            placed[index] = static_cast<uint32_t>(group.vertices.size());
            group.vertices.push_back({glm::vec3(toBatch * glm::vec4(v.position, 1.0f)),
                                      length > 0.0f ? normal / length : v.normal, v.uv,
                                      v.color * tint});
        }
        group.indices.push_back(placed[index]);
    }
}

}  // namespace

void StaticBatch::Combine() {
    std::vector<MeshRenderer*> parts;
    // Starting from the children leaves out a renderer on this object itself.
    for (Transform* child : transform()->children())
        child->gameObject()->GetComponentsInChildren(parts);

    const glm::mat4 worldToBatch = transform()->worldToLocalMatrix();
    const float cell = cellSize > 0.0f ? cellSize : 1e9f;
    std::map<GroupKey, Group> groups;
    std::vector<MeshRenderer*> merged;
    for (MeshRenderer* part : parts) {
        if (!part->enabled() || IsOwnBatch(part)) continue;
        const Mesh& mesh = *part->sharedMesh();
        if (mesh.indices().empty()) continue;
        const glm::mat4 meshToWorld = part->meshToWorldMatrix();
        // The centre of the whole mesh picks the cell, so a part's sections stay in one cell even
        // when their materials differ. Floor rounds down on both sides of zero: with cells of 200,
        // x = -30 gives -1 and x = 30 gives 0, where a plain cast would put both in 0.
        const glm::vec3 centre = mesh.bounds().Transformed(meshToWorld).center();
        for (const MeshSection& section : mesh.sections()) {
            const MaterialKind material = part->MaterialOf(section);
            const GroupKey key{static_cast<int>(std::floor(centre.x / cell)),
                               static_cast<int>(std::floor(centre.z / cell)),
                               part->gameObject()->layer(),
                               part->texture,
                               part->color.a < 1.0f || material == MaterialKind::Glass,
                               part->castShadows,
                               material};
            Append(groups[key], mesh, section, worldToBatch * meshToWorld, part->color);
        }
        merged.push_back(part);
    }
    // Parts skipped above, such as those with an empty mesh, are not in this list and keep their
    // state.
    for (MeshRenderer* part : merged)
        part->SetEnabled(false);

    for (auto& [key, group] : groups) {
        GameObject* batch = GameObject::Create(Str("Batch ", key.cellX, " ", key.cellZ), transform());
        batch->SetLayer(key.layer);
        // The vertices are already in this object's space, so the child must add no transform of
        // its own.
        batch->transform()->SetLocalPosition(glm::vec3(0.0f));
        batch->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        batch->transform()->SetLocalScale(glm::vec3(1.0f));
        auto* renderer = batch->AddComponent<MeshRenderer>();
        renderer->texture = key.texture;
        renderer->castShadows = key.castsShadows;
        renderer->material = key.material;
        renderer->SetMesh(std::make_shared<Mesh>(std::move(group.vertices), std::move(group.indices)));
        made_.emplace_back(renderer);
    }
}

bool StaticBatch::IsOwnBatch(const MeshRenderer* renderer) const {
    for (const auto& own : made_)
        if (own.get() == renderer) return true;
    return false;
}

void StaticBatch::Reflect(TypeBuilder<StaticBatch>& t) {
    t.Field("cellSize", &StaticBatch::cellSize).Action("Combine", &StaticBatch::Combine);
}

}  // namespace eng
