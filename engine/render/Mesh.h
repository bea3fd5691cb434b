#pragma once
// Mesh: triangles made in code (boxes, cylinders, planes, road strips, heightfields).
//
// The mesh lives on the CPU; the renderer uploads it to the GPU the first time it draws it
// (and again after MarkChanged). Units are metres; +Y is up.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace eng {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color{1.0f};  // times the renderer's colour; merged meshes carry their parts' here
};

// A run of a mesh's triangles drawn in one material; without one of its own it takes its
// renderer's (MeshRenderer::material).
struct MeshSection {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::optional<MaterialKind> material;
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // A box of that size centred on the origin, one face per side (uv 0..1 on each).
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // An upright cylinder, centred, with caps; segments >= 3 round the side.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);
    // A flat rectangle on XZ facing +Y, centred, in `subdivisions` squares a side.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size, int subdivisions = 1);
    // A flat strip of `width` along a centre line, facing up; v runs along the strip once
    // every `uvLength` metres, u across it 0..1. Needs two points or more.
    static std::shared_ptr<Mesh> RoadStrip(const std::vector<glm::vec3>& centreLine, float width,
                                           float uvLength = 10.0f);
    // A grid of columns x rows heights (row-major, 0..1, times size.y), spread over size.x by
    // size.z and centred on the origin in XZ. Its texture lies once over the grid, or, with
    // metresPerRepeat set, repeats every metresPerRepeat.x along X and .y along Z.
    static std::shared_ptr<Mesh> Heightfield(const std::vector<float>& heights, int columns,
                                             int rows, const glm::vec3& size,
                                             glm::vec2 metresPerRepeat = glm::vec2(0.0f));

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // The runs of the index list by material, in order and covering it: one run in the
    // renderer's material after SetGeometry, until SetSections splits it. Sections that do
    // not cover the indices exactly are refused (logged) and the one run kept.
    const std::vector<MeshSection>& sections() const { return sections_; }
    void SetSections(std::vector<MeshSection> sections);

    // GPU copy, managed by the renderer.
    struct GpuBuffers {
        unsigned vao = 0, vbo = 0, ebo = 0;
        uint32_t version = 0;  // the geometry version uploaded
        uint32_t context = 0;  // GlContext::generation they were made in
    };
    GpuBuffers& gpu() const { return gpu_; }
    uint32_t version() const { return version_; }

private:
    void RecalculateBounds();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<MeshSection> sections_;
    Bounds bounds_;
    uint32_t version_ = 1;
    mutable GpuBuffers gpu_;
};

}  // namespace eng
