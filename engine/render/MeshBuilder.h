#pragma once
// MeshBuilder: the low-poly art kit's shapes, added one after another into one mesh.
//
// Every shape is placed by the builder's current transform and painted in its current colour
// (vertex colours), so a truck or a lamp post of many parts is one mesh and one draw. Flat
// shapes get one normal a face (the faceted look); round ones may be smooth (one normal a
// vertex, graded shading). Texture coordinates run in metres along the surface, so a texture
// repeats at the same scale on a long wall and a short one. Units are metres; +Y is up.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace eng {

enum class Shading { Flat, Smooth };

class MeshBuilder {
public:
    void SetColor(const glm::vec4& color) { color_ = color; }
    // The material of the shapes added next (none: the renderer's); Build groups the
    // triangles by it into the mesh's sections.
    void SetMaterial(std::optional<MaterialKind> material);
    // Places the shapes added next: shape space to the mesh's. A mirroring transform (negative
    // determinant) keeps the faces facing out.
    void SetTransform(const glm::mat4& transform);

    // A box of `size`, centred, its twelve edges cut at 45 degrees `bevel` deep (0: sharp;
    // held below half the smallest side).
    void BevelBox(const glm::vec3& size, float bevel);
    // An upright cylinder, centred, `segments` round (3 or more), with both caps.
    void Cylinder(float radius, float height, int segments, Shading shading);
    // A round plate facing +Y at the origin.
    void Disc(float radius, int segments);
    // A simple polygon on XY (either winding) pushed `depth` along Z, centred, with both caps:
    // cab profiles, sign plates, fences.
    void Extrude(const std::vector<glm::vec2>& outline, float depth);
    // A profile of (radius, height) points turned round the Y axis: tanks, lamp heads, cones.
    void Lathe(const std::vector<glm::vec2>& profile, int segments, Shading shading);

    // Adds a polygon (3 or more corners in order, convex or not) with one normal.
    void Polygon(const std::vector<glm::vec3>& corners, const glm::vec3& normal);

    bool empty() const { return indices_.empty(); }
    std::shared_ptr<Mesh> Build() const;
    std::vector<Vertex> TakeVertices() { return std::move(vertices_); }
    std::vector<uint32_t> TakeIndices() { return std::move(indices_); }

private:
    uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    // Where each material's run of indices starts, in the order they were added.
    std::vector<std::pair<size_t, std::optional<MaterialKind>>> materialRuns_{{0, std::nullopt}};
    glm::vec4 color_{1.0f};
    glm::mat4 transform_{1.0f};
    glm::mat3 normalTransform_{1.0f};
    bool mirrored_ = false;
};

// The corners of a simple polygon (either winding) as triangles, three indices each, by ear
// clipping. Empty for fewer than three corners.
std::vector<uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& outline);

}  // namespace eng
