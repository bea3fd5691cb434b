/*
 * Turns boxes, cylinders, discs, extrusions and turned profiles into one shared list of vertices
 * and triangles, then hands it out as a mesh. Flat faces go through Polygon, which flattens them
 * to 2D and ear-clips them, while Lathe and the sides of Extrude write their own quads. Every
 * vertex passes through Add and every triangle through Triangle, where the current transform,
 * colour and mirroring are baked in. Colour, transform and material must therefore be set before
 * the shape they are meant for. Build finally regroups the triangles so that each material forms
 * one section.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

// Twice the signed area of triangle a, b, c: positive when c lies left of the line from a to b,
// zero when the three are in a line.
float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) gives +1.
float SignedArea(const std::vector<glm::vec2>& outline) {
    float area = 0.0f;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool Inside(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Two directions across a face with that normal, for its texture coordinates.
void FaceAxes(const glm::vec3& normal, glm::vec3& u, glm::vec3& v) {
    // Crossing Y with a normal close to Y would give a vector near zero that cannot be normalised,
    // so steep normals use X instead.
    const glm::vec3 reference = std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The order of the crosses makes u x v point along the normal: +Z gives u = +X, v = +Y.
    // Polygon relies on this, since counter-clockwise in (u, v) is then counter-clockwise seen
    // from the normal's side.
    u = glm::normalize(glm::cross(reference, normal));
    v = glm::cross(normal, u);
}

// A point round the Y axis.
glm::vec3 Around(float radius, float angle, float y) {
    // The minus on Z makes growing angles run counter-clockwise seen from above: 0 is +X, a
    // quarter turn is -Z.
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

}  // namespace

// Cuts one corner off per pass until three are left, so n corners give n - 2 triangles: five
// corners take two passes plus the final triangle. The indices refer to the outline as passed in.
std::vector<uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& outline) {
    std::vector<uint32_t> triangles;
    if (outline.size() < 3) return triangles;
    // Corners left, counter-clockwise; an ear is a convex corner with no other corner inside.
    std::vector<uint32_t> left(outline.size());
    for (uint32_t i = 0; i < left.size(); ++i)
        left[i] = i;
    // Only the index list is reversed, so a clockwise outline is walked counter-clockwise, as the
    // convexity and Inside tests need.
    if (SignedArea(outline) < 0.0f) std::reverse(left.begin(), left.end());
    while (left.size() > 3) {
        const size_t n = left.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const glm::vec2& a = outline[left[(i + n - 1) % n]];
            const glm::vec2& b = outline[left[i]];
            const glm::vec2& c = outline[left[(i + 1) % n]];
            // Reflex and straight corners cannot be ears.
            if (Cross(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                // The ear's own three corners lie on its border and would always count as inside.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !Inside(outline[left[j]], a, b, c);
            }
            if (empty) ear = i;
        }
        // A degenerate outline (corners in a line, touching edges) has no clean ear: cut any.
        if (ear == n) ear = 0;
        triangles.insert(triangles.end(), {left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]});
        // Erasing a corner on every pass, even a forced one, is what guarantees the loop ends.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

void MeshBuilder::SetTransform(const glm::mat4& transform) {
    transform_ = transform;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    // Stretching X by 2 turns the direction (1, 1, 0) into (0.5, 1, 0), not (2, 1, 0). The matrix
    // must be invertible.
    normalTransform_ = glm::transpose(glm::inverse(glm::mat3(transform)));
    mirrored_ = glm::determinant(glm::mat3(transform)) < 0.0f;
}

// A mirror turns a triangle's corners the other way round: swap two to keep it facing out.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    if (mirrored_) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// Bakes the current transform and colour into the vertex, so later changes leave it alone. The uv
// is kept as given, in the shape's own units, so a scaling transform stretches the texture too.
uint32_t MeshBuilder::Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    Vertex v;
    v.position = glm::vec3(transform_ * glm::vec4(position, 1.0f));
    v.normal = glm::normalize(normalTransform_ * normal);
    v.uv = uv;
    v.color = color_;
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// The winding comes from the normal, not from the order of the corners: they are projected on axes
// chosen from the normal and TriangulatePolygon evens out the direction. The normal should have
// unit length, or v is scaled with it.
void MeshBuilder::Polygon(const std::vector<glm::vec3>& corners, const glm::vec3& normal) {
    if (corners.size() < 3) return;
    glm::vec3 u, v;
    FaceAxes(normal, u, v);
    std::vector<glm::vec2> flat;
    flat.reserve(corners.size());
    for (const glm::vec3& p : corners)
        flat.emplace_back(glm::dot(p, u), glm::dot(p, v));
    // Triangulation counts corners from 0, so its indices are shifted by the vertices already
    // present.
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < corners.size(); ++i)
        Add(corners[i], normal, flat[i]);
    const std::vector<uint32_t> triangles = TriangulatePolygon(flat);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        Triangle(base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]);
}

// A flat face of a shape round the origin: its normal points away from the origin.
void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    // If a, b and c coincide or lie in a line, the other half of the quad may still give a
    // direction. The limit is on the squared length.
    if (glm::dot(normal, normal) < 1e-12f) normal = glm::cross(c - a, d - a);
    if (glm::dot(normal, normal) < 1e-12f) return;
    normal = glm::normalize(normal);
    // The sum of the corners points towards the face's centre, and only its sign against the
    // normal matters.
    if (glm::dot(normal, a + b + c + d) < 0.0f) normal = -normal;
    Polygon({a, b, c, d}, normal);
}

void MeshBuilder::BevelBox(const glm::vec3& size, float bevel) {
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Stopping at 98% of the smallest half side leaves every inset face some width. A (2, 1, 1)
    // box has a smallest half side of 0.5, so a bevel of 0.6 becomes 0.49.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.98f);
    const glm::vec3 in = h - glm::vec3(b);
    // A point given its coordinate along axes a, c and d.
    auto at = [](int a, float va, int c, float vc, int d, float vd) {
        glm::vec3 p;
        p[a] = va;
        p[c] = vc;
        p[d] = vd;
        return p;
    };
    for (int a = 0; a < 3; ++a) {
        // Taking c as the next axis visits the pairs xy, yz and zx once each; with both signs on
        // both axes that makes the twelve edges without repeats.
        const int c = (a + 1) % 3, d = (a + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            // The face across axis a, inset by the bevel.
            Quad(at(a, s * h[a], c, -in[c], d, -in[d]), at(a, s * h[a], c, in[c], d, -in[d]),
                 at(a, s * h[a], c, in[c], d, in[d]), at(a, s * h[a], c, -in[c], d, in[d]));
            if (b <= 0.0f) continue;
            // The cut edge between faces a and c, running along d.
            for (float t : {-1.0f, 1.0f})
                Quad(at(a, s * h[a], c, t * in[c], d, -in[d]),
                     at(a, s * h[a], c, t * in[c], d, in[d]),
                     at(a, s * in[a], c, t * h[c], d, in[d]),
                     at(a, s * in[a], c, t * h[c], d, -in[d]));
        }
    }
    if (b <= 0.0f) return;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                // One triangle closes each corner, joining the three faces that meet there.
                // Flipping signs also flips the corner order, which Polygon tolerates.
                const glm::vec3 s(x, y, z);
                Polygon({s * glm::vec3(h.x, in.y, in.z), s * glm::vec3(in.x, h.y, in.z),
                         s * glm::vec3(in.x, in.y, h.z)},
                        glm::normalize(s));
            }
}

void MeshBuilder::Cylinder(float radius, float height, int segments, Shading shading) {
    // Bottom centre, out, up and back in: the caps are just the bands that touch the axis. Lathe
    // gives each band its own vertices, so the rims stay sharp even with smooth shading.
    Lathe({{0.0f, -height * 0.5f},
           {radius, -height * 0.5f},
           {radius, height * 0.5f},
           {0.0f, height * 0.5f}},
          segments, shading);
}

void MeshBuilder::Disc(float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<glm::vec3> ring;
    for (int i = 0; i < segments; ++i)
        ring.push_back(Around(radius, glm::two_pi<float>() * static_cast<float>(i) /
                                          static_cast<float>(segments),
                              0.0f));
    Polygon(ring, {0, 1, 0});
}

void MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float depth) {
    if (outline.size() < 3) return;
    const float z = depth * 0.5f;
    std::vector<glm::vec3> front, back;
    for (const glm::vec2& p : outline) {
        front.emplace_back(p.x, p.y, z);
        back.emplace_back(p.x, p.y, -z);
    }
    Polygon(front, {0, 0, 1});
    Polygon(back, {0, 0, -1});
    // Outward is to the right of each edge on a counter-clockwise outline.
    const float turn = SignedArea(outline) < 0.0f ? -1.0f : 1.0f;
    float along = 0.0f;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        const float length = glm::distance(a, b);
        // Repeated corners have no direction, and dividing by their length would spoil the normal.
        if (length < 1e-6f) continue;
        const glm::vec2 edge = (b - a) / length;
        // On a counter-clockwise outline an edge running along +X has the solid above it, so its
        // normal is (0, -1); turn flips this for clockwise outlines.
        const glm::vec3 normal(turn * edge.y, -turn * edge.x, 0.0f);
        const uint32_t base = Add({a, z}, normal, {along, z});
        Add({b, z}, normal, {along + length, z});
        Add({b, -z}, normal, {along + length, -z});
        Add({a, -z}, normal, {along, -z});
        Triangle(base, base + 1, base + 2);
        Triangle(base, base + 2, base + 3);
        along += length;
    }
}

void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, Shading shading) {
    segments = std::max(segments, 3);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    float along = 0.0f;
    // Written as k + 1 < size so that an empty profile does not wrap the unsigned count.
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const glm::vec2 p = profile[k], q = profile[k + 1];
        const float length = glm::distance(p, q);
        if (length < 1e-6f) continue;
        // The band's normal in (out from the axis, up): to the right of a profile run upwards.
        const glm::vec2 n2 = glm::vec2(q.y - p.y, p.x - q.x) / length;
        // u is arc length at the band's wider end, so on a cone the texture squeezes towards the
        // narrow end.
        const float r = std::max(p.x, q.x);
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i), a1 = a0 + step;
            auto normal = [&](float angle) { return glm::normalize(Around(n2.x, angle, n2.y)); };
            // Flat shading takes the normal at the middle of the segment for all four corners.
            // Smooth shading takes it at each corner's own angle, blending round the axis but not
            // from one band to the next.
            const glm::vec3 flat = normal(a0 + step * 0.5f);
            const bool smooth = shading == Shading::Smooth;
            const float u0 = r * a0, u1 = r * a1;
            // Segments share no vertices, so the last one can end at u = r * 2 pi instead of
            // jumping back to 0 at the seam.
            const uint32_t base = Add(Around(p.x, a0, p.y), smooth ? normal(a0) : flat, {u0, along});
            Add(Around(p.x, a1, p.y), smooth ? normal(a1) : flat, {u1, along});
            Add(Around(q.x, a1, q.y), smooth ? normal(a1) : flat, {u1, along + length});
            Add(Around(q.x, a0, q.y), smooth ? normal(a0) : flat, {u0, along + length});
            // A band that closes on the axis needs only one triangle a segment.
            if (p.x > 1e-6f) Triangle(base, base + 1, base + 2);
            if (q.x > 1e-6f) Triangle(base, base + 2, base + 3);
        }
        along += length;
    }
}

void MeshBuilder::SetMaterial(std::optional<MaterialKind> material) {
    // There is always a last run to look at: the list starts with one, and the pop below is
    // followed by a push whenever it empties the list.
    if (materialRuns_.back().second == material) return;
    // A run that received no triangles is dropped. Going from A to B and back to A with nothing
    // added in between then simply continues A's run.
    if (materialRuns_.back().first == indices_.size()) materialRuns_.pop_back();
    if (materialRuns_.empty() || materialRuns_.back().second != material)
        materialRuns_.emplace_back(indices_.size(), material);
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    // Triangles of one material together, the materials in the order they first came.
    std::vector<std::optional<MaterialKind>> order;
    for (const auto& [start, material] : materialRuns_)
        if (std::find(order.begin(), order.end(), material) == order.end()) order.push_back(material);
    if (order.size() == 1) {
        auto mesh = std::make_shared<Mesh>(vertices_, indices_);
        // Without a material the mesh keeps its single default run, which takes the renderer's.
        if (order[0]) mesh->SetSections({{0, static_cast<uint32_t>(indices_.size()), order[0]}});
        return mesh;
    }
    // Only indices are regrouped; the vertices stay put. Runs A 0-36, B 36-72, A 72-90 become A
    // with 54 indices from 0, then B with 36 from 54.
    std::vector<uint32_t> grouped;
    std::vector<MeshSection> sections;
    for (const auto& material : order) {
        const auto first = static_cast<uint32_t>(grouped.size());
        for (size_t run = 0; run < materialRuns_.size(); ++run) {
            if (materialRuns_[run].second != material) continue;
            // A run ends where the next one starts, the last at the end of the list.
            const size_t end = run + 1 < materialRuns_.size() ? materialRuns_[run + 1].first : indices_.size();
            grouped.insert(grouped.end(), indices_.begin() + static_cast<std::ptrdiff_t>(materialRuns_[run].first),
                           indices_.begin() + static_cast<std::ptrdiff_t>(end));
        }
        // A material set after the last shape has no triangles and gets no section.
        if (grouped.size() > first)
            sections.push_back({first, static_cast<uint32_t>(grouped.size()) - first, material});
    }
    auto mesh = std::make_shared<Mesh>(vertices_, std::move(grouped));
    mesh->SetSections(std::move(sections));
    return mesh;
}

}  // namespace eng
