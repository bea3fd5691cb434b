// The art kit: shapes that are closed, face outwards and have their size; polygons cut into
// triangles that cover them exactly; models read from text into one mesh, and files shared.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The cross product's length is the area of the parallelogram on two edges; half of it is the
// triangle. The winding does not matter, and a triangle without width counts as 0.
float TriangleArea(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return glm::length(glm::cross(b - a, c - a)) * 0.5f;
}

// Adds up the triangles as indexed, so a missing face lowers the sum and a doubled one raises it.
// The bound t + 2 also keeps an empty index list from being read.
float SurfaceArea(const Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3)
        area += TriangleArea(v[i[t]].position, v[i[t + 1]].position, v[i[t + 2]].position);
    return area;
}

// One row of the shape table: how to build the shape, and the bounds and area it must come out
// with. Rows that leave out the last value count as convex.
struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    glm::vec3 min, max;
    float area;  // m², of the whole closed surface
    bool convex = true;  // round the bounds' centre, so every normal points away from it
};

TEST(MeshBuilderTest, ShapesAreWholeHaveTheirSizeAndFaceOutwards) {
    constexpr float pi = 3.14159265f;
    // A 2 x 2 x 2 box with 0.2 m bevels: six 1.6 m squares, twelve strips 1.6 m long and
    // 0.2·√2 wide, eight corner triangles with sides 0.2·√2.
    const float bevelled = 6 * 1.6f * 1.6f + 12 * 1.6f * 0.2f * std::sqrt(2.0f) +
                           8 * std::sqrt(3.0f) / 4.0f * 0.08f;
    const float hexSide = 1.0f;  // a regular hexagon of radius 1
    // Six equilateral triangles of side 1, about 2.598 m². Two corners lie at x = ±1, so along z
    // the hexagon reaches only to the middle of a side, √3/2. Each prism adds six sides of 1 x 2
    // m, 12 m² in all.
    const float hexArea = 1.5f * std::sqrt(3.0f) * hexSide * hexSide;
    // Worked areas: the sharp box has 2 * (2*4 + 2*6 + 4*6) = 88 m². The L's outline is 2 + 1 + 1
    // + 1 + 1 + 2 = 8 m round, so at 0.5 m deep its rim is 4 m² and its two caps are 6 m².
    const ShapeCase cases[] = {
        {"sharp box", [](MeshBuilder& b) { b.BevelBox({2, 4, 6}, 0.0f); }, {-1, -2, -3}, {1, 2, 3}, 88.0f},
        {"bevelled box", [](MeshBuilder& b) { b.BevelBox({2, 2, 2}, 0.2f); }, {-1, -1, -1}, {1, 1, 1}, bevelled},
        {"hexagonal prism", [](MeshBuilder& b) { b.Cylinder(1.0f, 2.0f, 6, Shading::Flat); },
         {-1, -1, -std::sqrt(3.0f) / 2}, {1, 1, std::sqrt(3.0f) / 2}, 2 * hexArea + 6 * 2.0f},
        {"smooth cylinder", [](MeshBuilder& b) { b.Cylinder(1.0f, 2.0f, 6, Shading::Smooth); },
         {-1, -1, -std::sqrt(3.0f) / 2}, {1, 1, std::sqrt(3.0f) / 2}, 2 * hexArea + 6 * 2.0f},
        {"disc", [](MeshBuilder& b) { b.Disc(1.0f, 6); }, {-1, 0, -std::sqrt(3.0f) / 2},
         {1, 0, std::sqrt(3.0f) / 2}, hexArea, false},
        // A cone of radius 1 and height 1 on 64 segments: base π, side π·√2 (nearly).
        {"cone", [](MeshBuilder& b) { b.Lathe({{0, 0}, {1, 0}, {0, 1}}, 64, Shading::Smooth); },
         {-1, 0, -1}, {1, 1, 1}, pi + pi * std::sqrt(2.0f)},
        // An L of 3 m², 0.5 m deep, outline clockwise: two caps and a 10 m rim.
        {"L extrusion", [](MeshBuilder& b) { b.Extrude({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 0.5f); },
         {0, 0, -0.25f}, {2, 2, 0.25f}, 2 * 3.0f + 8.0f * 0.5f, false},
    };
    for (const ShapeCase& c : cases) {
        MeshBuilder builder;
        c.add(builder);
        const auto mesh = builder.Build();
        // An empty mesh would pass the loops below without a single check, and an index out of
        // range would make them read past the vertices. Both therefore stop the test instead of
        // just being recorded.
        ASSERT_FALSE(mesh->indices().empty()) << c.name;
        for (uint32_t i : mesh->indices())
            ASSERT_LT(i, mesh->vertices().size()) << c.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->bounds().min[axis], c.min[axis], 1e-3f) << c.name << " axis " << axis;
            EXPECT_NEAR(mesh->bounds().max[axis], c.max[axis], 1e-3f) << c.name << " axis " << axis;
        }
        // The tolerance is 1% of the shape's own area, which leaves room for the cone: its 64 flat
        // segments cover slightly less than the round cone of the formula.
        EXPECT_NEAR(SurfaceArea(*mesh), c.area, c.area * 0.01f) << c.name;
        // Outward: no normal points into the shape, measured from the middle of its face.
        const glm::vec3 centre = mesh->bounds().center();
        const auto& v = mesh->vertices();
        const auto& i = mesh->indices();
        for (size_t t = 0; t < i.size(); t += 3) {
            const glm::vec3 face = (v[i[t]].position + v[i[t + 1]].position + v[i[t + 2]].position) / 3.0f;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(glm::length(v[i[t + k]].normal), 1.0f, 1e-4f) << c.name;
                if (c.convex) {
                    // In a convex shape the way from the centre to a face's middle leads outwards,
                    // so a normal at that face must not point against it. Smooth normals belong to
                    // the vertex and lean away from the face's own, but still pass. The small
                    // negative bound absorbs rounding.
                    EXPECT_GE(glm::dot(v[i[t + k]].normal, face - centre), -1e-4f) << c.name << " triangle " << t / 3;
                }
            }
        }
    }
}

TEST(MeshBuilderTest, ConcaveOutlinesAreCoveredExactlyInEitherWinding) {
    // An L, a U and a comb: the triangles' areas add up to the outline's, whichever way round.
    const std::vector<std::vector<glm::vec2>> outlines = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
    };
    // Each is the enclosing rectangle less its 1 x 1 notches: 4 - 1, 6 - 1 and 10 - 2.
    const float areas[] = {3.0f, 5.0f, 8.0f};
    for (size_t n = 0; n < outlines.size(); ++n)
        for (bool reversed : {false, true}) {
            std::vector<glm::vec2> outline = outlines[n];
            if (reversed) std::reverse(outline.begin(), outline.end());
            const std::vector<uint32_t> triangles = TriangulatePolygon(outline);
            // A simple polygon of n corners always splits into n - 2 triangles: the L's 6 corners
            // give 4 triangles, or 12 indices. The count must be right before the indices are read
            // in threes.
            ASSERT_EQ(triangles.size(), (outline.size() - 2) * 3) << n;
            float area = 0.0f;
            for (size_t t = 0; t < triangles.size(); t += 3) {
                const glm::vec2 a = outline[triangles[t]], b = outline[triangles[t + 1]],
                                c = outline[triangles[t + 2]];
                // Half the 2D cross product, without its sign, so this judges what is covered and
                // not which way each triangle winds. A triangle spilling into a notch makes the
                // sum too large.
                area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
            }
            EXPECT_NEAR(area, areas[n], 1e-4f) << "outline " << n << (reversed ? " reversed" : "");
        }
    // Fewer than three corners enclose nothing, so the answer is an empty list and not an error.
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST(MeshBuilderTest, SmoothSidesGradeAndFlatOnesFacet) {
    for (Shading shading : {Shading::Flat, Shading::Smooth}) {
        MeshBuilder builder;
        builder.Cylinder(1.0f, 2.0f, 8, shading);
        const auto mesh = builder.Build();
        for (const Vertex& v : mesh->vertices()) {
            // Cap normals run along y and say nothing about the sides. Side normals have no y
            // part, so 0.5 parts the two clearly.
            if (std::abs(v.normal.y) > 0.5f) continue;  // a cap
            const glm::vec3 radial = glm::normalize(glm::vec3(v.position.x, 0, v.position.z));
            // Smooth: the normal is the radius through the vertex; flat: the face's, 22.5° off.
            const float expected = shading == Shading::Smooth ? 1.0f : std::cos(glm::radians(22.5f));
            EXPECT_NEAR(glm::dot(v.normal, radial), expected, 1e-4f);
        }
    }
}

// Positions chain downwards: the post's centre is at (10, 2, 0), the group sits 2 m above it at
// (10, 4, 0), and the small box hangs 1 m out from there. The text opens with a comment line, so
// the reader has to accept comments in its JSON.
TEST(MeshBuilderTest, ModelPartsArePlacedInTheirParentsSpaceAndTakeItsColour) {
    const char* text = R"(// a post with a lamp on an arm
    { "parts": [ { "shape": "box", "size": [0.2, 4, 0.2], "position": [10, 2, 0], "color": [0.2, 0.2, 0.2],
        "parts": [ { "shape": "group", "position": [0, 2, 0], "euler": [0, 90, 0],
          "parts": [ { "shape": "box", "size": [0.1, 0.1, 0.1], "position": [1, 0, 0] },
                     { "shape": "disc", "radius": 0.2, "color": [1, 0.9, 0.6, 0.5] } ] } ] } ] })";
    MeshBuilder builder;
    std::string error;
    ASSERT_TRUE(BuildModel(text, "lamp", builder, error)) << error;
    const auto mesh = builder.Build();
    // The small box: 1 m along the group's x, which the turn of 90° about y makes -z.
    EXPECT_NEAR(mesh->bounds().min.z, -1.05f, 1e-4f);
    // The group stands at y = 4, the top of the post, and the small box reaches half its 0.1 m
    // size above that.
    EXPECT_NEAR(mesh->bounds().max.y, 4.05f, 1e-4f);
    // A box has 4 vertices on each of 6 faces, so two make 48. The small box names no colour and
    // gets the post's through the group, which names none either. A colour of three numbers gets
    // alpha 1, while the disc's own fourth number is kept.
    int grey = 0, lamp = 0;
    for (const Vertex& v : mesh->vertices()) {
        if (v.color == glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)) ++grey;
        if (v.color == glm::vec4(1.0f, 0.9f, 0.6f, 0.5f)) ++lamp;
    }
    EXPECT_EQ(grey, 48) << "both boxes are the post's grey";
    EXPECT_EQ(lamp, 12);
}

TEST(MeshBuilderTest, PartsOfOneMaterialBecomeOneSectionInheritedByTheirChildren) {
    // Plain, lamp glass, plain again (a sibling), then a glass pane holding an emissive bulb
    // and a part of its own: the plain parts are drawn together, in the renderer's material.
    const char* text = R"({ "parts": [
        { "shape": "box", "parts": [ { "shape": "disc", "material": "Emissive" } ] },
        { "shape": "box" },
        { "shape": "box", "material": "Glass",
          "parts": [ { "shape": "box", "material": "Emissive" }, { "shape": "disc" } ] } ] })";
    MeshBuilder builder;
    std::string error;
    ASSERT_TRUE(BuildModel(text, "lamp", builder, error)) << error;
    const auto mesh = builder.Build();
    const auto& sections = mesh->sections();
    // Sections come in the order their material first appears in the text, not one for each part:
    // plain, Emissive, Glass. Six parts thus end up in three sections.
    ASSERT_EQ(sections.size(), 3u);
    constexpr uint32_t kBox = 36, kDisc = 30;  // indices: 12 triangles; 10 for a 12-sided disc
    EXPECT_EQ(sections[0].material, std::nullopt);
    EXPECT_EQ(sections[0].indexCount, 2 * kBox) << "both plain boxes together";
    EXPECT_EQ(sections[1].material, MaterialKind::Emissive);
    EXPECT_EQ(sections[1].indexCount, kDisc + kBox);
    EXPECT_EQ(sections[2].material, MaterialKind::Glass);
    EXPECT_EQ(sections[2].indexCount, kBox + kDisc) << "the pane and its child without a material";
    // Sections must follow one another without gap or overlap: they start at 0, 72 and 138, and
    // the last one ends at 204, the size of the index list.
    uint32_t next = 0;
    for (const MeshSection& section : sections) {
        EXPECT_EQ(section.firstIndex, next);
        next += section.indexCount;
    }
    EXPECT_EQ(next, mesh->indices().size()) << "every triangle kept once";
    // Four unit cubes of 6 m² each, and two discs of the default radius: a 12-sided disc covers 3
    // * r², which is 0.75 m² for r = 0.5.
    EXPECT_NEAR(SurfaceArea(*mesh), 4 * 6.0f + 2 * 0.75f, 1e-3f);

    MeshBuilder plain;
    ASSERT_TRUE(BuildModel(R"({ "parts": [ { "shape": "box" } ] })", "crate", plain, error));
    EXPECT_EQ(plain.Build()->sections().size(), 1u) << "a model without materials is one run";
}

TEST(MeshBuilderTest, MalformedModelsAreRefusedNamingThePart) {
    // Each model is paired with a piece of the message it must cause. Where the piece starts with
    // a path such as parts[0].parts[0], it also checks that the nested part is the one named.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"parts\": [ { \"shape\": \"box\" ", "bad JSON"},
        {"[]", "a model is an object with a \"parts\" list"},
        {R"({ "parts": {} })", "\"parts\" must be an array"},
        {R"({ "parts": [ 3 ] })", "parts[0]: a part must be an object"},
        {R"({ "parts": [ { "size": [1, 1, 1] } ] })", "parts[0]: needs a \"shape\" name"},
        {R"({ "parts": [ { "shape": "box" }, { "shape": "torus" } ] })", "parts[1]: unknown shape \"torus\""},
        {R"({ "parts": [ { "shape": "box", "size": [1, 2] } ] })", "\"size\" must hold 3 numbers, not [1,2]"},
        {R"({ "parts": [ { "shape": "group", "parts": [ { "shape": "disc", "radius": "big" } ] } ] })",
         "parts[0].parts[0]: \"radius\" must be a number"},
        {R"({ "parts": [ { "shape": "extrude", "outline": [[0, 0], [1]] } ] })", "\"outline\" must hold 2 numbers"},
        {R"({ "parts": [ { "shape": "lathe" } ] })", "\"profile\" must be a list of [x, y] points"},
        {R"({ "parts": [ { "shape": "box", "color": [1, 0, 0, 1, 1] } ] })", "\"color\" must hold 3 to 4 numbers"},
        {R"({ "parts": [ { "shape": "box", "material": "Chrome" } ] })",
         "parts[0]: unknown material \"Chrome\" (LitColor, LitTexture, Emissive or Glass)"},
    };
    for (const auto& [text, message] : cases) {
        MeshBuilder builder;
        std::string error;
        EXPECT_FALSE(BuildModel(text, "truck.json", builder, error)) << text;
        // The name passed to BuildModel has to appear too, so that a message in the log leads back
        // to its file.
        EXPECT_NE(error.find("truck.json"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    // Forty groups, one inside the other, with every bracket closed again. The text is valid JSON
    // and uses a known shape, so only its depth can get it refused.
    std::string deep = R"({ "parts": [ )";
    for (int i = 0; i < 40; ++i) deep += R"({ "shape": "group", "parts": [ )";
    for (int i = 0; i < 40; ++i) deep += "] }";
    deep += "] }";
    MeshBuilder builder;
    std::string error;
    EXPECT_FALSE(BuildModel(deep, "deep.json", builder, error));
    EXPECT_NE(error.find("parts nest too deep"), std::string::npos) << error;
}

TEST(MeshBuilderTest, RenderersOfOneModelFileShareItsMesh) {
    World world;
    const test::TempFolder dir("cargohaul-model-renderer");
    const fs::path& root = dir.path;
    fs::create_directories(root / "models");
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before a renderer asks for it.
    std::ofstream(root / "models" / "crate.json") << R"({ "parts": [ { "shape": "box", "bevel": 0.05 } ] })";
    std::ofstream(root / "models" / "broken.json") << R"({ "parts": [ { "shape": "cube" } ] })";
    MeshRenderer::SetTextureRoot(root.string());
    auto place = [](const char* name, const char* model) {
        auto* renderer = GameObject::Create(name)->AddComponent<MeshRenderer>();
        renderer->mesh = MeshKind::Model;
        renderer->model = model;
        return renderer;
    };
    MeshRenderer* a = place("CrateA", "models/crate.json");
    MeshRenderer* b = place("CrateB", "models/crate.json");
    // Checked first, because two renderers sharing an empty mesh would also pass the comparison
    // below.
    EXPECT_FALSE(a->sharedMesh()->indices().empty());
    EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
    // A file with an unknown shape, a name with no file behind it, and a path that climbs out of
    // the root. Each must yield an empty mesh rather than null, and a log line naming the object.
    for (const char* bad : {"models/broken.json", "models/missing.json", "../outside.json"}) {
        // Starts before the renderer is made, so a message is caught whether it comes while the
        // renderer is set up or when its mesh is asked for.
        test::LogCapture log;
        MeshRenderer* broken = place("Broken", bad);
        EXPECT_TRUE(broken->sharedMesh()->indices().empty()) << bad;
        EXPECT_TRUE(log.Contains("Broken")) << bad;
        EXPECT_TRUE(log.Contains("nothing drawn")) << bad;
    }
    // The root is static and would outlast this test. The checks above are all EXPECTs, so this
    // line is reached even when one fails; an ASSERT would return early and leave the root set.
    MeshRenderer::SetTextureRoot("");
}

}  // namespace
}  // namespace eng
