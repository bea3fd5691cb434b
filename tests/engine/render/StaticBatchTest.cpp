// StaticBatch: scenery merged into one mesh a cell, in the right place and colours.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include <map>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace eng {
namespace {

// Builds boxes under a turned and moved root, lets StaticBatch merge them and checks the merged
// renderers. The first world.Frame does the merging, so parts added before it are included; later
// ones need a call to Combine. The results appear as children of the root named after their cell,
// and the tests look them up there. Several batches can share a name, so they are told apart by
// vertex alpha, castShadows or material.
MeshRenderer* AddBox(Transform* parent, const char* name, glm::vec3 position, glm::vec3 size,
                     Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = size;
    r->color = color;
    return r;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    // The tolerance allows for rounding: near 600, neighbouring floats are already 0.00006 apart,
    // and the rotation adds more.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a[axis], b[axis], 1e-3f) << what << " axis " << axis;
}

// A batch root turned and moved, so that baking into its own space shows: two boxes near each
// other, one far away (another cell), a see-through one and one switched off before the start.
class StaticBatchTest : public ::testing::Test {
protected:
    World world;
    // world is declared first, so it already exists when this initialiser creates an object.
    GameObject* root = GameObject::Create("City");
    StaticBatch* batch = nullptr;
    MeshRenderer* red = nullptr;
    MeshRenderer* blue = nullptr;
    MeshRenderer* far = nullptr;
    MeshRenderer* glass = nullptr;
    MeshRenderer* off = nullptr;

    void SetUp() override {
        root->transform()->SetLocalPosition({100, 0, 100});
        // A local (x, y, z) ends up at world (100 + z, y, 100 - x): Blue at (10, 2, 0) goes to
        // (100, 2, 90), and its 6 x 4 x 2 size spans 2 x 4 x 6 in the world.
        root->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        GameObject* block = GameObject::Create("Block", root->transform());
        red = AddBox(block->transform(), "Red", {0, 5, 0}, {4, 10, 4}, {1, 0, 0, 1});
        blue = AddBox(block->transform(), "Blue", {10, 2, 0}, {6, 4, 2}, {0, 0, 1, 1});
        far = AddBox(root->transform(), "Far", {0, 1, 500}, {2, 2, 2}, {0, 1, 0, 1});
        glass = AddBox(block->transform(), "Glass", {0, 2, 10}, {2, 2, 2}, {1, 1, 1, 0.5f});
        off = AddBox(block->transform(), "Off", {5, 1, 5}, {1, 1, 1}, {1, 1, 1, 1});
        off->SetEnabled(false);
        batch = root->AddComponent<StaticBatch>();
        // Cells go by world position, not by position under the root: 100 / 200 falls in cell 0
        // and 600 / 200 in cell 3, which gives the names "0 0" and "3 0".
        batch->cellSize = 200.0f;
    }

    // Gives the first match, or null if there is none. The first vertex's alpha speaks for the
    // whole mesh because see-through parts are merged apart. Where a cell has more opaque groups
    // than one, the tests walk the children themselves.
    const MeshRenderer* BatchNamed(const std::string& cell, bool transparent) const {
        for (Transform* child : root->transform()->children()) {
            if (child->gameObject()->name() != "Batch " + cell) continue;
            auto* r = child->gameObject()->GetComponent<MeshRenderer>();
            if ((r->sharedMesh()->vertices().front().color.w < 1.0f) == transparent) return r;
        }
        return nullptr;
    }
};

TEST_F(StaticBatchTest, MergesEachCellIntoOneRendererAndSwitchesThePartsOff) {
    // Read before the merge, so the expected box comes from the parts themselves.
    const Bounds redBounds = red->worldBounds(), blueBounds = blue->worldBounds();
    world.Frame(0.016f);  // Start

    EXPECT_EQ(batch->batchCount(), 3) << "the near boxes, the see-through one, the far box";
    EXPECT_EQ(MeshRenderer::all().size(), 3u) << "only the merged meshes are drawn";
    for (const MeshRenderer* part : {red, blue, far, glass, off}) EXPECT_FALSE(part->enabled());

    // The root turns +Z into +X: the near boxes sit near (100, 100), the far one at (600, 100).
    MeshRenderer* near = const_cast<MeshRenderer*>(BatchNamed("0 0", false));
    ASSERT_NE(near, nullptr);
    Bounds expected = redBounds;
    // Adding two opposite corners encloses Blue's whole box. Red spans (98, 0, 98) to (102, 10,
    // 102) and Blue (99, 0, 87) to (101, 4, 93), so together they span (98, 0, 87) to (102, 10,
    // 102).
    expected.Encapsulate(blueBounds.min);
    expected.Encapsulate(blueBounds.max);
    ExpectNear(near->worldBounds().min, expected.min, "near cell min");
    ExpectNear(near->worldBounds().max, expected.max, "near cell max");
    // A box has 24 vertices, four for each of its six faces, so that every face has its own
    // normals.
    EXPECT_EQ(near->sharedMesh()->vertices().size(), 48u) << "two boxes; the switched-off one is left out";

    int redVertices = 0, blueVertices = 0;
    for (const Vertex& v : near->sharedMesh()->vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // One renderer now stands for parts of different colours, so each part's colour has to be
        // in its vertices. Each comparison adds 0 or 1.
        redVertices += v.color == glm::vec4(1, 0, 0, 1);
        blueVertices += v.color == glm::vec4(0, 0, 1, 1);
    }
    EXPECT_EQ(redVertices, 24);
    EXPECT_EQ(blueVertices, 24);
    EXPECT_NE(BatchNamed("0 0", true), nullptr) << "see-through parts are drawn apart";
    MeshRenderer* farBatch = const_cast<MeshRenderer*>(BatchNamed("3 0", false));
    ASSERT_NE(farBatch, nullptr) << "x 600 is in the fourth cell";
    ExpectNear(farBatch->worldBounds().center(), {600, 1, 100}, "far cell");
}

TEST_F(StaticBatchTest, GroundThatCastsNoShadowIsMergedApartFromWhatDoes) {
    MeshRenderer* road = AddBox(root->transform(), "Road", {0, 0.02f, 3}, {8, 0.04f, 20}, {0.2f, 0.2f, 0.2f, 1});
    // The road is opaque and in the same cell as Red and Blue, so this flag alone must keep it
    // apart.
    road->castShadows = false;
    world.Frame(0.016f);
    int casting = 0, flat = 0;
    for (Transform* child : root->transform()->children()) {
        auto* r = child->gameObject()->GetComponent<MeshRenderer>();
        // Block is a child of the root too and has no renderer, hence the null check.
        if (!r || child->gameObject()->name() != "Batch 0 0") continue;
        if (r->sharedMesh()->vertices().front().color.w < 1.0f) continue;  // the see-through one
        if (r->castShadows) {
            ++casting;
        } else {
            ++flat;
            EXPECT_EQ(r->sharedMesh()->vertices().size(), 24u) << "the road alone";
        }
    }
    EXPECT_EQ(casting, 1);
    EXPECT_EQ(flat, 1);
}

TEST_F(StaticBatchTest, EachMaterialIsMergedApartAndKeepsItsKind) {
    // A lamp model of a post and an emissive bulb, an emissive sign, a glass pane (see-through
    // however opaque its colour) and a textured wall: one batch a material in the near cell.
    auto* lamp = AddBox(root->transform(), "Lamp", {0, 3, 3}, {1, 1, 1}, {1, 1, 1, 1});
    MeshBuilder model;
    model.BevelBox({0.2f, 6, 0.2f}, 0);
    // Applies to the shapes added after it: the post stays LitColor and the disc is emissive, so
    // this one part feeds two batches.
    model.SetMaterial(MaterialKind::Emissive);
    model.Disc(0.3f, 8);
    lamp->SetMesh(model.Build());
    AddBox(root->transform(), "Sign", {2, 2, 3}, {1, 1, 0.1f}, {1, 1, 1, 1})->material = MaterialKind::Emissive;
    AddBox(root->transform(), "Pane", {4, 2, 3}, {1, 1, 0.1f}, {1, 1, 1, 1})->material = MaterialKind::Glass;
    world.Frame(0.016f);
    std::map<MaterialKind, size_t> vertices;
    for (Transform* child : root->transform()->children()) {
        auto* r = child->gameObject()->GetComponent<MeshRenderer>();
        if (!r || child->gameObject()->name() != "Batch 0 0") continue;
        ASSERT_EQ(r->sharedMesh()->sections().size(), 1u);
        // Summed, because one kind can have several batches in a cell: LitColor has an opaque one
        // of 72 vertices and a see-through one of 24.
        vertices[r->MaterialOf(r->sharedMesh()->sections()[0])] += r->sharedMesh()->vertices().size();
    }
    // A kind without a batch reads as 0 from the map, so a missing batch fails the comparison.
    EXPECT_EQ(vertices[MaterialKind::Emissive], 8u + 24u) << "the bulb's vertices alone, and the sign";
    EXPECT_EQ(vertices[MaterialKind::Glass], 24u);
    EXPECT_EQ(vertices[MaterialKind::LitColor], 48u + 24u + 24u)
        << "red, blue and the see-through box (apart), and the post";
}

TEST_F(StaticBatchTest, CombiningAgainMergesOnlyWhatIsNew) {
    world.Frame(0.016f);
    // Lands at world (120, 1, 100), in cell 0 0, which already has batches.
    AddBox(root->transform(), "Late", {0, 1, 20}, {1, 1, 1}, {1, 1, 0, 1});
    batch->Combine();
    // The count adds up over calls: three from the first frame and a new one for Late, rather than
    // a larger mesh in place of the old one.
    EXPECT_EQ(batch->batchCount(), 4);
    EXPECT_EQ(MeshRenderer::all().size(), 4u) << "the first batches are not merged into the new one";
}

}  // namespace
}  // namespace eng
