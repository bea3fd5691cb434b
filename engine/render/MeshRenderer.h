#pragma once
// MeshRenderer: draws a mesh at its object's pose, in one colour and an optional texture.
//
// The mesh is made from the fields, so scene files can place them:
//   Box          a box of `size`
//   Cylinder     upright, `size.x` across and `size.y` high, `segments` round
//   Plane        flat on XZ, `size.x` by `size.z`, facing up
//   RoadStrip    `width` wide along `points` (local, m)
//   Heightfield  `columns` x (heights / columns) grid of `heights` (0..1, times size.y),
//                spread over size.x by size.z, centred
//   Model        the art-kit model file `model` (content/models/*.json, see Model.h);
//                scaled by `size` (1, 1, 1: as made); copies of one file share its mesh,
//                so they are drawn together
//   Custom       whatever SetMesh gave
// Boxes, cylinders and planes share one unit mesh each, scaled by `size`, so a city of
// thousands of boxes is thousands of matrices and a handful of meshes. Change the fields at
// run time, then call Rebuild.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace eng {

class Mesh;
class Texture;
struct MeshSection;

enum class MeshKind { Box, Cylinder, Plane, RoadStrip, Heightfield, Custom, Model };

class MeshRenderer : public Component {
    ENG_COMPONENT(MeshRenderer)

public:
    ~MeshRenderer() override;

    MeshKind mesh = MeshKind::Box;
    glm::vec3 size{1.0f};  // m (see above for each kind)
    Color color = Color::White();
    std::string texture;            // image file, relative to the content folder; "" for none
    int segments = 16;              // round a cylinder
    std::vector<glm::vec3> points;  // road strip centre line (local, m)
    float width = 6.0f;             // road strip (m)
    std::vector<float> heights;     // heightfield, row-major, 0..1
    int columns = 0;                // heightfield
    std::string model;              // model file, relative to the content folder
    bool castShadows = true;        // off for flat ground, roads and markings: no shadow to cast
    // Box, Cylinder, Plane: the metres one repeat of the texture covers across each face
    // (horizontally, then vertically or along z on top), laid from the lowest corner; 0, 0:
    // the picture once over each face. Such a renderer has a mesh of its own (Rebuild after
    // changing its size). Heightfield: the metres a repeat covers along X and Z.
    // An opaque renderer's texture keeps a glow mask in its alpha (1: none; lower: lights up
    // as the sun sets, like windows at dusk).
    glm::vec2 textureScale{0.0f};
    // How the mesh is shaded (Material.h); a model's parts may name their own.
    MaterialKind material = MaterialKind::LitColor;

    // Draws this mesh instead of one made from the fields (mesh becomes Custom).
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // Makes the mesh again from the fields (and reloads the texture) before the next draw.
    void Rebuild();

    // The mesh drawn (made on first use; an empty mesh when the fields are unusable).
    const std::shared_ptr<Mesh>& sharedMesh();
    // The image, loaded on first use from the content folder (null when none or unreadable).
    const std::shared_ptr<Texture>& textureAsset();
    // The kind `section` of the mesh is drawn in: its own, else this renderer's, resolved by
    // whether there is a texture.
    MaterialKind MaterialOf(const MeshSection& section);
    // Mesh space to world: the object's matrix, scaled by size for the unit meshes.
    glm::mat4 meshToWorldMatrix() const;
    Bounds worldBounds();

    // Enabled renderers on active objects.
    static const std::vector<MeshRenderer*>& all();
    // Where `texture` paths start (the content folder).
    static void SetTextureRoot(std::string folder);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    bool UsesUnitMesh() const;
    bool LaysTextureInMetres() const;
    glm::vec3 UnitMeshScale() const;
    void Unlist();
    std::shared_ptr<Mesh> MakeMesh() const;
    std::shared_ptr<Mesh> MakeModel() const;

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Texture> texture_;
    bool textureLoaded_ = false;
    size_t listIndex_ = 0;  // place in all()
};

}  // namespace eng
