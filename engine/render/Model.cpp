/*
 * Turns a model's JSON text into geometry in a MeshBuilder. LoadModel reads a file and keeps the
 * finished mesh by path, BuildModel parses the text, and a PartReader walks the part tree. The
 * parent's matrix, colour and material travel down as arguments: Part works out one part's own
 * values, Placed hands them to the builder, Shape adds the geometry, and the children go back to
 * Parts one level deeper. The first bad field ends the walk, and its message comes back through
 * the reader's error string.
 */
#include "engine/render/Model.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/ContainedPath.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"

namespace eng {
namespace {

using nlohmann::json;

// The top list is depth 0, so 17 levels pass and the next is refused. Files pulled in by a "model"
// shape count as levels too, so a file that includes itself ends in an error instead of endless
// recursion.
constexpr int kMaxDepth = 16;  // parts inside parts; deeper is a broken file, not a model

// Serves one BuildModel call. The builder is borrowed by reference and must outlive the reader;
// error has meaning once Parts has returned false.
class PartReader {
public:
    PartReader(MeshBuilder& builder, std::string label, std::string contentRoot)
        : builder_(builder), label_(std::move(label)), contentRoot_(std::move(contentRoot)) {}

    // Siblings get the same inherited values, so they do not affect one another. where grows into
    // a path for messages: the first part is parts[0], a child of it parts[0].parts[2], and a part
    // of an included file parts[0]<wheel.json>.parts[1].
    bool Parts(const json& list, const glm::mat4& parent, const glm::vec4& color,
               std::optional<MaterialKind> material, const std::string& where, int depth) {
        if (!list.is_array()) return Fail(where, "\"parts\" must be an array");
        if (depth > kMaxDepth) return Fail(where, "parts nest too deep");
        for (size_t i = 0; i < list.size(); ++i)
            if (!Part(list[i], parent, color, material, Str(where, "parts[", i, "]"), depth))
                return false;
        return true;
    }

    std::string error;

private:
    bool Fail(const std::string& where, const std::string& what) {
        error = Str(label_, ": ", where.empty() ? "" : where + ": ", what);
        return false;
    }

    // Reads a number field, or the fallback when it is absent.
    bool Number(const json& part, const char* key, float fallback, float& out, const std::string& where) {
        const auto it = part.find(key);
        if (it == part.end()) return (out = fallback), true;
        if (!it->is_number()) return Fail(where, Str("\"", key, "\" must be a number"));
        out = it->get<float>();
        return true;
    }

    // Entries that are not numbers are skipped while copying and then show up as a size mismatch:
    // [1, "a", 3] gives two floats for three entries and fails. A value that is no array leaves
    // out empty, which fails as well.
    bool Floats(const json& value, size_t least, size_t most, std::vector<float>& out,
                const std::string& where, const char* key) {
        out.clear();
        if (value.is_array() && value.size() >= least && value.size() <= most)
            for (const json& n : value)
                if (n.is_number()) out.push_back(n.get<float>());
        if (out.size() == value.size() && !out.empty()) return true;
        return Fail(where, Str("\"", key, "\" must hold ", least == most ? Str(least) : Str(least, " to ", most),
                               " numbers, not ", JsonExcerpt(value)));
    }

    bool Vec3(const json& part, const char* key, glm::vec3 fallback, glm::vec3& out, const std::string& where) {
        const auto it = part.find(key);
        out = fallback;
        if (it == part.end()) return true;
        std::vector<float> n;
        if (!Floats(*it, 3, 3, n, where, key)) return false;
        out = {n[0], n[1], n[2]};
        return true;
    }

    // There is no fallback here: a missing key is an error. Points are appended, so out must come
    // in empty, as Shape's fresh vectors do.
    bool Points(const json& part, const char* key, std::vector<glm::vec2>& out, const std::string& where) {
        const auto it = part.find(key);
        if (it == part.end() || !it->is_array() || it->size() < 2)
            return Fail(where, Str("\"", key, "\" must be a list of [x, y] points"));
        std::vector<float> n;
        for (const json& point : *it) {
            if (!Floats(point, 2, 2, n, where, key)) return false;
            out.emplace_back(n[0], n[1]);
        }
        return true;
    }

    // Leaves material as it came in when the part names none, which is how the parent's choice is
    // inherited; empty means no part above named one either.
    bool Material(const json& part, std::optional<MaterialKind>& material, const std::string& where) {
        const auto it = part.find("material");
        if (it == part.end()) return true;
        static const std::pair<const char*, MaterialKind> kinds[] = {
            {"LitColor", MaterialKind::LitColor},
            {"LitTexture", MaterialKind::LitTexture},
            {"Emissive", MaterialKind::Emissive},
            {"Glass", MaterialKind::Glass}};
        for (const auto& [name, kind] : kinds)
            if (it->is_string() && it->get<std::string>() == name) return (material = kind), true;
        return Fail(where, Str("unknown material ", JsonExcerpt(*it),
                               " (LitColor, LitTexture, Emissive or Glass)"));
    }

    // color and material are taken by value: a part changes its own copies, which then reach its
    // children but not its siblings.
    bool Part(const json& part, const glm::mat4& parent, glm::vec4 color,
              std::optional<MaterialKind> material, const std::string& where, int depth) {
        if (!part.is_object()) return Fail(where, "a part must be an object");
        glm::vec3 position, euler, scale;
        if (!Vec3(part, "position", glm::vec3(0.0f), position, where) ||
            !Vec3(part, "euler", glm::vec3(0.0f), euler, where) ||
            !Vec3(part, "scale", glm::vec3(1.0f), scale, where))
            return false;
        if (const auto it = part.find("color"); it != part.end()) {
            std::vector<float> n;
            if (!Floats(*it, 3, 4, n, where, "color")) return false;
            color = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
        }
        if (!Material(part, material, where)) return false;
        // Applied from right to left: scale, rotation, then translation. The part's scale
        // therefore does not stretch its position: scale 2 at position [0, 1, 0] still puts its
        // origin at height 1.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) *
                                glm::mat4_cast(QuatFromEuler(euler)) *
                                glm::scale(glm::mat4(1.0f), scale);
        if (!Placed(part, parent * local, color, material, where, depth)) return false;
        // "mirror": the part again, reflected across its parent's x = 0 (the other side's).
        const auto mirror = part.find("mirror");
        if (mirror == part.end()) return true;
        if (!mirror->is_boolean()) return Fail(where, "\"mirror\" must be true or false");
        // The flip sits between parent and local, so it acts in the parent's space on a part
        // already placed: one at x = 1.2 gets a twin at x = -1.2. Children follow because Placed
        // walks the same JSON again with the flipped matrix.
        const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
        return !mirror->get<bool>() || Placed(part, parent * flip * local, color, material, where, depth);
    }

    bool Placed(const json& part, const glm::mat4& placed, const glm::vec4& color,
                std::optional<MaterialKind> material, const std::string& where, int depth) {
        // The builder holds one current transform, colour and material, and children overwrite
        // them. They must therefore be set just before this part's own Shape.
        builder_.SetTransform(placed);
        builder_.SetColor(color);
        builder_.SetMaterial(material);
        if (!Shape(part, placed, color, material, where, depth)) return false;
        const auto children = part.find("parts");
        return children == part.end() ||
               Parts(*children, placed, color, material, where + ".", depth + 1);
    }

    // "model": the parts of another model file (relative to the content folder) in this
    // part's place, so a wheel or a mirror is made once and used by every vehicle.
    bool Include(const json& part, const glm::mat4& placed, const glm::vec4& color,
                 std::optional<MaterialKind> material, const std::string& where, int depth) {
        const auto it = part.find("model");
        if (it == part.end() || !it->is_string()) return Fail(where, "a \"model\" part needs a \"model\" file");
        const std::string file = it->get<std::string>();
        // Names start from the content folder, not from the including file's folder. The check
        // comes before the join, because joining an absolute path would discard the root.
        if (!IsContainedPath(file)) return Fail(where, Str("the model '", file, "' must stay inside the content folder"));
        const std::string path = (std::filesystem::path(contentRoot_) / file).string();
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(where, Str("cannot read the model ", path));
        std::stringstream text;
        text << in.rdbuf();
        json included;
        std::string error;
        if (!ParseJsonText(text.str(), path, included, error)) return Fail(where, error);
        if (!included.is_object() || !included.contains("parts"))
            return Fail(where, Str(path, ": a model is an object with a \"parts\" list"));
        return Parts(included["parts"], placed, color, material, Str(where, "<", file, ">."), depth + 1);
    }

    // Adds the part's own geometry with the state Placed has set. Apart from "model", the number
    // fields are read whatever the shape, so a malformed "bevel" on a cylinder is still an error.
    // A group adds nothing.
    bool Shape(const json& part, const glm::mat4& placed, const glm::vec4& color,
               std::optional<MaterialKind> material, const std::string& where, int depth) {
        const auto it = part.find("shape");
        if (it == part.end() || !it->is_string()) return Fail(where, "needs a \"shape\" name");
        const std::string shape = it->get<std::string>();
        if (shape == "model") return Include(part, placed, color, material, where, depth);
        float radius = 0, height = 0, segments = 0, bevel = 0, thickness = 0;
        const Shading shading = part.value("smooth", false) ? Shading::Smooth : Shading::Flat;
        if (!Number(part, "radius", 0.5f, radius, where) || !Number(part, "height", 1.0f, height, where) ||
            !Number(part, "segments", 12.0f, segments, where) || !Number(part, "bevel", 0.0f, bevel, where) ||
            !Number(part, "depth", 0.1f, thickness, where))
            return false;
        // The fraction is dropped, then the count is held to 3 to 128: 12.7 becomes 12, and 1
        // becomes 3, the fewest sides that enclose an area.
        const int round = std::clamp(static_cast<int>(segments), 3, 128);
        if (shape == "box") {
            glm::vec3 size;
            if (!Vec3(part, "size", glm::vec3(1.0f), size, where)) return false;
            builder_.BevelBox(size, bevel);
        } else if (shape == "cylinder") {
            builder_.Cylinder(radius, height, round, shading);
        } else if (shape == "disc") {
            builder_.Disc(radius, round);
        } else if (shape == "extrude") {
            std::vector<glm::vec2> outline;
            if (!Points(part, "outline", outline, where)) return false;
            builder_.Extrude(outline, thickness);
        } else if (shape == "lathe") {
            std::vector<glm::vec2> profile;
            if (!Points(part, "profile", profile, where)) return false;
            builder_.Lathe(profile, round, shading);
        } else if (shape != "group") {
            return Fail(where, Str("unknown shape \"", shape,
                                   "\" (box, cylinder, disc, extrude, lathe, model or group)"));
        }
        return true;
    }

    MeshBuilder& builder_;
    std::string label_;
    std::string contentRoot_;
};

}  // namespace

// The walk starts from the identity matrix, white and no material. On failure builder keeps
// whatever was added before the bad part, so the caller should discard it, as LoadModel does with
// its local one.
bool BuildModel(std::string_view text, const std::string& label, MeshBuilder& builder,
                std::string& error, const std::string& contentRoot) {
    json description;
    if (!ParseJsonText(text, label, description, error)) return false;
    if (!description.is_object() || !description.contains("parts")) {
        error = Str(label, ": a model is an object with a \"parts\" list");
        return false;
    }
    PartReader reader(builder, label, contentRoot);
    if (reader.Parts(description["parts"], glm::mat4(1.0f), glm::vec4(1.0f), std::nullopt, "", 0))
        return true;
    error = reader.error;
    return false;
}

std::shared_ptr<Mesh> LoadModel(const std::string& contentRoot, const std::string& model, std::string& error) {
    // Keeps a reference to each loaded mesh until the program ends, so a file edited after loading
    // is not read again. Failures are not stored: the next call for that path tries the file
    // afresh.
    static std::map<std::string, std::shared_ptr<Mesh>> loaded;
    const std::string path = (std::filesystem::path(contentRoot) / model).string();
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Str("cannot read the model ", path);
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    MeshBuilder builder;
    if (!BuildModel(text.str(), path, builder, error, contentRoot)) return nullptr;
    return loaded[path] = builder.Build();
}

}  // namespace eng
