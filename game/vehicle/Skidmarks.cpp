/*
 * Keeps tyre marks in a ring of slots and builds one mesh from the pairs that belong together.
 * AddSkidMark fills the next slot and links it to the strip's previous mark by index and serial;
 * Joined later compares the serials to see whether that slot still holds the same mark. Adding and
 * clearing only set dirty_, so LateUpdate rebuilds the mesh at most once a frame, however many
 * marks were added.
 */
#include "game/vehicle/Skidmarks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// The side of a strip running along `along` on ground with `normal`.
glm::vec3 SideOf(const glm::vec3& along, const glm::vec3& normal, const glm::vec3& fallback) {
    // Ground facing up and a strip running along +Z give +X. The product vanishes when the strip
    // runs along the normal or has no length, and the fallback is used.
    const glm::vec3 side = glm::cross(normal, along);
    const float length = glm::length(side);
    return length > 1e-5f ? side / length : fallback;
}

}  // namespace

void Skidmarks::Awake() {
    mesh_ = std::make_shared<eng::Mesh>();
    auto* renderer = GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        // Only a renderer added here is given the dark colour; an existing one keeps its own.
        renderer = gameObject()->AddComponent<eng::MeshRenderer>();
        renderer->color = eng::Color{0.08f, 0.08f, 0.08f, 1.0f};
    }
    renderer->SetMesh(mesh_);
}

int Skidmarks::AddSkidMark(const glm::vec3& position, const glm::vec3& normal, float intensity,
                           int lastIndex) {
    if (maxMarks <= 0) return -1;
    // True for the first mark, after Clear and whenever maxMarks has changed; every earlier mark
    // is dropped with the old slots.
    if (static_cast<int>(marks_.size()) != maxMarks) {
        marks_.assign(static_cast<size_t>(maxMarks), Mark{});
        next_ = count_ = 0;
    }
    // An index out of range or naming an unused slot starts a new strip.
    const Mark* last = lastIndex >= 0 && lastIndex < maxMarks && marks_[static_cast<size_t>(lastIndex)].serial
                           ? &marks_[static_cast<size_t>(lastIndex)]
                           : nullptr;
    if (last && glm::length(position - last->position) < minDistance) return lastIndex;

    const int index = next_;
    next_ = (next_ + 1) % maxMarks;
    count_ = std::min(count_ + 1, maxMarks);
    Mark& mark = marks_[static_cast<size_t>(index)];
    const glm::vec3 up = glm::length(normal) > 1e-5f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    mark = Mark{};
    mark.position = position + up * groundOffset;
    mark.normal = up;
    mark.intensity = std::clamp(intensity, 0.0f, 1.0f);
    mark.serial = ++serial_;
    // When the ring has come round to the strip's own last mark, that slot has just been
    // overwritten and there is nothing left to join.
    if (last && last != &mark) {
        mark.previous = lastIndex;
        mark.previousSerial = last->serial;
        mark.side = SideOf(mark.position - last->position, up, last->side);
        // The strip's first mark takes its side from the first join, so the quad is square.
        Mark& first = marks_[static_cast<size_t>(lastIndex)];
        if (first.previous < 0) first.side = mark.side;
    }
    dirty_ = true;
    return index;
}

void Skidmarks::Clear() {
    marks_.clear();
    // serial_ runs on, so a number is not given out twice.
    next_ = count_ = 0;
    dirty_ = true;
}

bool Skidmarks::Joined(const Mark& mark) const {
    if (!mark.serial || mark.previous < 0) return false;
    // With 1024 slots, slot 5 first holds serial 6 and, once reused, 1030; a mark that remembers 6
    // then loses its join. The index needs no range check, since a change of size empties every
    // slot.
    return marks_[static_cast<size_t>(mark.previous)].serial == mark.previousSerial;
}

int Skidmarks::quadCount() const {
    return static_cast<int>(std::count_if(marks_.begin(), marks_.end(),
                                          [this](const Mark& m) { return Joined(m); }));
}

void Skidmarks::LateUpdate() {
    if (dirty_) RebuildMesh();
}

void Skidmarks::RebuildMesh() {
    dirty_ = false;
    std::vector<eng::Vertex> vertices;
    std::vector<uint32_t> indices;
    const eng::Transform& self = *transform();
    const float half = markWidth * 0.5f;
    for (const Mark& mark : marks_) {
        if (!Joined(mark)) continue;
        const Mark& from = marks_[static_cast<size_t>(mark.previous)];
        // A fainter mark is drawn narrower: the quads carry no colour of their own.
        const float a = half * (0.7f + 0.3f * from.intensity);
        // At a markWidth of 0.45 the half width runs from 0.1575 at intensity 0 to 0.225 at 1.
        const float b = half * (0.7f + 0.3f * mark.intensity);
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::vec3 corners[4] = {from.position - from.side * a, from.position + from.side * a,
                                      mark.position - mark.side * b, mark.position + mark.side * b};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // Marks are stored in world space, so corners and normals are brought into this object's
        // space for its renderer.
        for (int i = 0; i < 4; ++i)
            vertices.push_back({self.InverseTransformPoint(corners[i]),
                                self.InverseTransformDirection(i < 2 ? from.normal : mark.normal),
                                uvs[i]});
        // Both windings, so the strip shows from either side of its ground.
        for (uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u, 0u, 1u, 2u, 1u, 3u, 2u})
            indices.push_back(base + i);
    }
    // With no joins left, as after Clear, empty geometry replaces the old strips.
    mesh_->SetGeometry(std::move(vertices), std::move(indices));
}

void Skidmarks::Reflect(eng::TypeBuilder<Skidmarks>& t) {
    t.Field("maxMarks", &Skidmarks::maxMarks)
        .Field("markWidth", &Skidmarks::markWidth)
        .Field("groundOffset", &Skidmarks::groundOffset)
        .Field("minDistance", &Skidmarks::minDistance)
        .Property<int>("markCount", &Skidmarks::markCount, static_cast<void (Skidmarks::*)(int)>(nullptr))
        .Property<int>("quadCount", &Skidmarks::quadCount, static_cast<void (Skidmarks::*)(int)>(nullptr))
        .Action("Clear", &Skidmarks::Clear);
}

}  // namespace game
