#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ContainedPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

// Enabled renderers; each knows its index, so leaving is a swap with the last (order does
// not matter for drawing, and a city has thousands of them).
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}

const std::shared_ptr<Mesh>& UnitMesh(MeshKind kind) {
    static const std::shared_ptr<Mesh> box = Mesh::Box({1, 1, 1});
    static const std::shared_ptr<Mesh> plane = Mesh::Plane({1, 1});
    return kind == MeshKind::Plane ? plane : box;
}

// Unit cylinders by segment count: few distinct counts are ever used.
std::shared_ptr<Mesh> UnitCylinder(int segments) {
    static std::vector<std::pair<int, std::shared_ptr<Mesh>>> made;
    for (const auto& [count, mesh] : made)
        if (count == segments) return mesh;
    made.emplace_back(segments, Mesh::Cylinder(0.5f, 1.0f, segments));
    return made.back().second;
}

// A copy of a unit mesh whose texture coordinates are laid in metres for a renderer of
// `size`: from the mesh's lowest corner along the two axes across each face (x and z on top,
// the horizontal one and y on the sides), one repeat every `metres`, so a façade's storeys
// start at its foot and a road's markings keep their length however long the road. The
// corners stay the unit mesh's (the renderer's matrix still scales them), as the navigation
// mesh and the bounds expect.
std::shared_ptr<Mesh> UnitMeshWithMetreUvs(const Mesh& unit, const glm::vec3& size,
                                           const glm::vec2& metres) {
    std::vector<Vertex> vertices = unit.vertices();
    const glm::vec3 low = unit.bounds().min;
    for (Vertex& v : vertices) {
        const glm::vec3 p = (v.position - low) * size, n = glm::abs(v.normal);
        const glm::vec2 across = n.y >= n.x && n.y >= n.z ? glm::vec2(p.x, p.z)
                                 : n.x >= n.z             ? glm::vec2(p.z, p.y)
                                                          : glm::vec2(p.x, p.y);
        v.uv = across / metres;
    }
    return std::make_shared<Mesh>(std::move(vertices), unit.indices());
}

}  // namespace

MeshRenderer::~MeshRenderer() {
    Unlist();
}

void MeshRenderer::OnEnable() {
    listIndex_ = Renderers().size();
    Renderers().push_back(this);
}

void MeshRenderer::OnDisable() {
    Unlist();
}

void MeshRenderer::Unlist() {
    auto& list = Renderers();
    if (listIndex_ >= list.size() || list[listIndex_] != this) return;
    list[listIndex_] = list.back();
    list[listIndex_]->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = list.size() + 1;  // no longer listed
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return Renderers();
}

void MeshRenderer::SetTextureRoot(std::string folder) {
    Texture::SetContentRoot(std::move(folder));
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> custom) {
    mesh = MeshKind::Custom;
    mesh_ = std::move(custom);
}

void MeshRenderer::Rebuild() {
    if (mesh != MeshKind::Custom) mesh_.reset();
    texture_.reset();
    textureLoaded_ = false;
}

bool MeshRenderer::UsesUnitMesh() const {
    return mesh == MeshKind::Box || mesh == MeshKind::Cylinder || mesh == MeshKind::Plane;
}

bool MeshRenderer::LaysTextureInMetres() const {
    return textureScale.x > 0.0f && textureScale.y > 0.0f && UsesUnitMesh();
}

glm::vec3 MeshRenderer::UnitMeshScale() const {
    return mesh == MeshKind::Cylinder ? glm::vec3(size.x, size.y, size.x) : size;
}

std::shared_ptr<Mesh> MeshRenderer::MakeMesh() const {
    switch (mesh) {
        case MeshKind::Box:
        case MeshKind::Plane:
        case MeshKind::Cylinder: {
            const std::shared_ptr<Mesh> unit =
                mesh == MeshKind::Cylinder ? UnitCylinder(std::max(segments, 3)) : UnitMesh(mesh);
            if (!LaysTextureInMetres()) return unit;
            return UnitMeshWithMetreUvs(*unit, UnitMeshScale(), textureScale);
        }
        case MeshKind::RoadStrip:
            return Mesh::RoadStrip(points, width);
        case MeshKind::Heightfield: {
            const int rows = columns > 0 ? static_cast<int>(heights.size()) / columns : 0;
            if (rows < 2 || columns < 2)
                Log::Warning(Str("MeshRenderer on ", transform()->Path(),
                                 ": heightfield needs 2 x 2 heights or more (", heights.size(),
                                 " heights, ", columns, " columns); nothing drawn"));
            return Mesh::Heightfield(heights, columns, rows, size, textureScale);
        }
        case MeshKind::Model:
            if (std::shared_ptr<Mesh> made = MakeModel()) return made;
            break;
        case MeshKind::Custom:
            break;
    }
    return std::make_shared<Mesh>();
}

std::shared_ptr<Mesh> MeshRenderer::MakeModel() const {
    std::string error;
    if (!IsContainedPath(model)) {
        error = Str("model '", model, "': the path must stay inside the content folder");
    } else if (std::shared_ptr<Mesh> made =
                   LoadModel(Texture::contentRoot(), model, error)) {
        return made;
    }
    Log::Error(Str("MeshRenderer on ", transform()->Path(), ": ", error, "; nothing drawn"));
    return nullptr;
}

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() {
    if (!mesh_) mesh_ = MakeMesh();
    return mesh_;
}

const std::shared_ptr<Texture>& MeshRenderer::textureAsset() {
    if (!textureLoaded_) {
        textureLoaded_ = true;
        if (!texture.empty())
            texture_ = Texture::LoadContent(texture, Str("MeshRenderer on ", transform()->Path()));
    }
    return texture_;
}

glm::mat4 MeshRenderer::meshToWorldMatrix() const {
    const glm::mat4 object = transform()->localToWorldMatrix();
    if (mesh == MeshKind::Model) return glm::scale(object, size);
    if (!UsesUnitMesh()) return object;
    return glm::scale(object, UnitMeshScale());
}

MaterialKind MeshRenderer::MaterialOf(const MeshSection& section) {
    return ResolveMaterial(section.material.value_or(material), textureAsset() != nullptr);
}

Bounds MeshRenderer::worldBounds() {
    return sharedMesh()->bounds().Transformed(meshToWorldMatrix());
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("size", &MeshRenderer::size)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .ContentPath()
        .Field("segments", &MeshRenderer::segments)
        .Field("points", &MeshRenderer::points)
        .Field("width", &MeshRenderer::width)
        .Field("heights", &MeshRenderer::heights)
        .Field("columns", &MeshRenderer::columns)
        .Field("model", &MeshRenderer::model)
        .ContentPath()
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("textureScale", &MeshRenderer::textureScale)
        .Field("material", &MeshRenderer::material)
        .Action("Rebuild", &MeshRenderer::Rebuild);
}

}  // namespace eng
