/*
 * Holds a mesh's vertices and indices on the CPU and builds common shapes: boxes, cylinders,
 * planes, road strips and height fields. Each builder fills a vertex list and a triangle index
 * list and passes them to the constructor, which goes through SetGeometry. That call also resets
 * the sections, raises the version and recomputes the bounds, so SetSections has to come after it.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace eng {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    SetGeometry(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() {
    // GL names belong to the context that made them. With no context there is nothing to call, and
    // in a newer one the same numbers could belong to other objects, so deleting them there would
    // destroy those. A vao of 0 means there is nothing to free.
    if (!GlContext::alive() || gpu_.vao == 0 || gpu_.context != GlContext::generation()) return;
    glDeleteVertexArrays(1, &gpu_.vao);
    glDeleteBuffers(1, &gpu_.vbo);
    glDeleteBuffers(1, &gpu_.ebo);
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Old sections would index into the replaced list, so one section covering everything takes
    // their place. The count comes from indices_, as the parameter has been moved from.
    sections_ = {MeshSection{0, static_cast<uint32_t>(indices_.size()), std::nullopt}};
    ++version_;
    RecalculateBounds();
}

// Sections must follow one another from index 0 and hold whole triangles. With 36 indices, {0, 12}
// and {12, 24} bring next to 36 and are accepted; {0, 12} and {18, 18} stop at 12 and are refused,
// which leaves sections_ as it was.
void Mesh::SetSections(std::vector<MeshSection> sections) {
    uint32_t next = 0;
    for (const MeshSection& section : sections) {
        if (section.firstIndex != next || section.indexCount % 3 != 0) break;
        next += section.indexCount;
    }
    // The empty test matters for a mesh without indices, where next and the index count are both
    // 0.
    if (next != indices_.size() || sections.empty()) {
        Log::Error(Str("Mesh: ", sections.size(), " sections do not cover its ", indices_.size(),
                       " indices in order; drawn as one"));
        return;
    }
    sections_ = std::move(sections);
}

void Mesh::RecalculateBounds() {
    // The default box is inverted, so the first vertex sets both corners. Without vertices it
    // stays empty, and Frustum::Intersects rejects an empty box.
    bounds_ = Bounds{};
    for (const Vertex& v : vertices_)
        bounds_.Encapsulate(v.position);
}

namespace {

// Adds a quad a, b, c, d (counter-clockwise seen from the front) with one normal.
void AddQuad(std::vector<Vertex>& v, std::vector<uint32_t>& idx, const glm::vec3& a,
             const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& normal) {
    // Read before the pushes, so it is the index of corner a. For a box's second face it is 4,
    // giving triangles 4, 5, 6 and 4, 6, 7, which share the diagonal from a to c.
    const auto base = static_cast<uint32_t>(v.size());
    v.push_back({a, normal, {0, 0}});
    v.push_back({b, normal, {1, 0}});
    v.push_back({c, normal, {1, 1}});
    v.push_back({d, normal, {0, 1}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        idx.push_back(base + i);
}

}  // namespace

// The renderer draws both sides of every triangle, so only the normals say which way is out.
std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    // Each face gets its own four corners, 24 vertices in all, because a corner shared by three
    // faces could not carry three flat normals.
    const glm::vec3 h = size * 0.5f;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    // +X, -X, +Y, -Y, +Z, -Z
    AddQuad(v, idx, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z},
            {1, 0, 0});
    AddQuad(v, idx, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z},
            {-1, 0, 0});
    AddQuad(v, idx, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z},
            {0, 1, 0});
    AddQuad(v, idx, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z},
            {0, -1, 0});
    AddQuad(v, idx, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z},
            {0, 0, 1});
    AddQuad(v, idx, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
            {0, 0, -1});
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    // Fewer than three segments enclose no volume, and zero would divide by zero below.
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    // Side: a ring of vertex pairs, the seam repeated for its own u.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = u * glm::two_pi<float>();
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        v.push_back({n * radius + glm::vec3(0, -h, 0), n, {u, 0}});
        v.push_back({n * radius + glm::vec3(0, h, 0), n, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        // Pair i holds the bottom vertex at 2i and the top one at 2i + 1. Segment 1 thus starts at
        // 2 and gives triangles 2, 3, 5 and 2, 5, 4.
        const auto b = static_cast<uint32_t>(i * 2);
        for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
            idx.push_back(b + k);
    }
    // Caps: a centre and a ring each.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(0, side, 0);
        // The caps cannot reuse the side's vertices, whose normals point outwards rather than
        // along Y.
        const auto centre = static_cast<uint32_t>(v.size());
        v.push_back({{0, side * h, 0}, n, {0.5f, 0.5f}});
        for (int i = 0; i < segments; ++i) {
            const float a =
                static_cast<float>(i) / static_cast<float>(segments) * glm::two_pi<float>();
            const float c = std::cos(a), s = std::sin(a);
            v.push_back(
                {{c * radius, side * h, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
            // The ring has no repeated seam vertex, so the modulo closes it: with 8 segments the
            // last triangle joins ring vertex 7 to 0.
            const uint32_t b = centre + 1 + static_cast<uint32_t>((i + 1) % segments);
            idx.insert(idx.end(), {centre, a, b});
        }
    }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    // There is one more vertex than cells along each side: 2 subdivisions make 9 vertices and 8
    // triangles, centred on the origin.
    const int n = subdivisions + 1;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 t(static_cast<float>(x) / static_cast<float>(subdivisions),
                              static_cast<float>(z) / static_cast<float>(subdivisions));
            v.push_back({{(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0, 1, 0}, t});
        }
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            // The cell's corner with the lowest x and z. With n = 3, the cell at x = 1, z = 1 has
            // a = 4 and gives triangles 4, 7, 8 and 4, 8, 5.
            const auto a = static_cast<uint32_t>(z * n + x);
            const auto row = static_cast<uint32_t>(n);
            idx.insert(idx.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::RoadStrip(const std::vector<glm::vec3>& centreLine, float width,
                                      float uvLength) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    // One point has no direction to lay a strip along, and uvLength is a divisor below. Either
    // case yields a mesh without geometry.
    if (centreLine.size() < 2 || uvLength <= 0.0f) return std::make_shared<Mesh>();
    float travelled = 0.0f;
    for (size_t i = 0; i < centreLine.size(); ++i) {
        // Across the strip: perpendicular to the mean of the neighbouring segments, on XZ.
        const glm::vec3 prev = centreLine[i > 0 ? i - 1 : i];
        // At either end the missing neighbour is replaced by the point itself, so the first and
        // last points take the direction of their only segment.
        const glm::vec3 next = centreLine[i + 1 < centreLine.size() ? i + 1 : i];
        glm::vec3 along = next - prev;
        along.y = 0.0f;
        // Coinciding neighbours, or ones directly above each other, leave no direction on XZ, and
        // normalizing a zero vector would spread NaN into the positions.
        if (glm::length(along) < 1e-6f) along = {0, 0, 1};
        along = glm::normalize(along);
        const glm::vec3 across(along.z, 0.0f,
                               -along.x);  // to the right of travel (+Z fwd, +X right)
        // Measured along the slope, unlike the flattened direction above, so the texture does not
        // stretch on hills. With uvLength 10, a point 25 m along gets v = 2.5.
        if (i > 0) travelled += glm::length(centreLine[i] - centreLine[i - 1]);
        const float vCoord = travelled / uvLength;
        v.push_back({centreLine[i] - across * (width * 0.5f), {0, 1, 0}, {0, vCoord}});
        v.push_back({centreLine[i] + across * (width * 0.5f), {0, 1, 0}, {1, vCoord}});
    }
    for (uint32_t i = 0; i + 1 < centreLine.size(); ++i) {
        // Each centre point made a left and a right vertex, so segment i joins pair 2i to the next
        // pair.
        const uint32_t b = i * 2;
        idx.insert(idx.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Heightfield(const std::vector<float>& heights, int columns, int rows,
                                        const glm::vec3& size, glm::vec2 metresPerRepeat) {
    // A single row or column would make the step divide by zero, and too few heights would be read
    // past their end. Surplus heights are ignored.
    if (columns < 2 || rows < 2 ||
        heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows))
        return std::make_shared<Mesh>();
    // The spacing of samples in metres, where step.y runs along Z: 5 columns over 100 m stand 25 m
    // apart.
    const glm::vec2 step(size.x / static_cast<float>(columns - 1),
                         size.z / static_cast<float>(rows - 1));
    auto heightAt = [&](int x, int z) {
        // The normals ask for neighbours one step outside the grid, and clamping keeps those reads
        // inside it. Heights are stored row by row, with x running fastest.
        x = std::clamp(x, 0, columns - 1);
        z = std::clamp(z, 0, rows - 1);
        return heights[static_cast<size_t>(z) * static_cast<size_t>(columns) +
                       static_cast<size_t>(x)] *
               size.y;
    };
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            // Normal from the central differences of the neighbours.
            const float dx = (heightAt(x + 1, z) - heightAt(x - 1, z)) / (2.0f * step.x);
            const float dz = (heightAt(x, z + 1) - heightAt(x, z - 1)) / (2.0f * step.y);
            const glm::vec3 position(static_cast<float>(x) * step.x - size.x * 0.5f, heightAt(x, z),
                                     static_cast<float>(z) * step.y - size.z * 0.5f);
            const glm::vec2 once(static_cast<float>(x) / static_cast<float>(columns - 1),
                                 static_cast<float>(z) / static_cast<float>(rows - 1));
            const bool repeats = metresPerRepeat.x > 0.0f && metresPerRepeat.y > 0.0f;
            // Over 100 m with a repeat of 10 m, u runs from 0 to 10. Unless both repeat lengths
            // are positive, the texture spans the whole field once.
            const glm::vec2 uv = repeats ? once * glm::vec2(size.x, size.z) / metresPerRepeat : once;
            // dx and dz are rises per metre, so the normal leans away from the climb: a slope of 1
            // along X gives about (-0.71, 0.71, 0).
            v.push_back({position, glm::normalize(glm::vec3(-dx, 1.0f, -dz)), uv});
        }
    std::vector<uint32_t> idx;
    // Two triangles for each cell, and one cell fewer than samples each way.
    idx.reserve(static_cast<size_t>(columns - 1) * static_cast<size_t>(rows - 1) * 6);
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < columns; ++x) {
            const auto a = static_cast<uint32_t>(z * columns + x);
            const auto row = static_cast<uint32_t>(columns);
            idx.insert(idx.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

}  // namespace eng
