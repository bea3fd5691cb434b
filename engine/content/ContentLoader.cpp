// Scene and prefab files.
//
// Format (JSON; // and /* */ comments allowed):
//   scene:  { "objects": [ object, ... ] }
//   prefab: { "root": object }
//   object: { "name": "Canvas",            required unless "prefab" gives it
//             "id": "canvas",              local id, for "#canvas" references in this file
//             "tag": "Untagged", "layer": 5, "active": true,
//             "transform": { "position": [x,y,z], "euler": [x,y,z] (degrees) or
//                            "rotation": [x,y,z,w], "scale": [x,y,z] },   local pose
//             "components": [ { "type": "PlayManager", "enabled": true, "<field>": value, ... } ],
//             "children": [ object, ... ],
//             "prefab": "prefabs/truck.json" }  made from the prefab first; the rest applies on
//                                               top: a component of a type the prefab object
//                                               has gets its fields overridden, a child with the
//                                               name of a prefab child overrides that child,
//                                               anything else is added.
//   values by field type: bool; int; float (ints accepted); string; vector2/3 [x,y(,z)];
//     quaternion [x,y,z,w] or {"euler": [x,y,z]}; colour [r,g,b(,a)] (0..1) or "#RRGGBB(AA)";
//     enum by name or int; list as array; record as object; custom values (asset handles,
//     Prefab) as their text; reference as null, a path from the file's root ("Canvas/Pause";
//     in a prefab the first name is the root's) or "#id". A reference to a component names
//     the object; the reference takes that object's component of the field's type.
//
// Checking happens before anything is made: the file is parsed into decls with every value
// decoded for its registered type, the object tree is expanded with its prefabs, then every
// reference is resolved against that tree (a path takes the first object of each name, as
// Transform::Find does). All errors are collected; a file with any error makes nothing.
// Custom values and the component a reference names are tried on detached sample components
// (made with the registry, never attached or woken), so a component type must be safe to
// make and destroy on its own.
//
// Format log:
//   2026-12-23  first version.
//   2026-12-24  floats past the float range, values nested more than 32 deep and content-path
//               fields (a texture) leaving the content folder are errors.

#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "engine/content/JsonFile.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

using nlohmann::json;

// Does a value of this type hold a custom value anywhere? Those are checked by their own
// fromText, which writes into a sample component. A record may hold a list of itself, so
// the search stops at a depth no real field type reaches.
bool ContainsCustom(const TypeDesc& type, int depth = 0) {
    if (depth > 16) return false;
    switch (type.kind) {
        case ValueKind::Custom:
            return true;
        case ValueKind::List:
            return ContainsCustom(*type.element, depth + 1);
        case ValueKind::Record:
            for (const FieldDesc& f : type.fields)
                if (ContainsCustom(*f.type, depth + 1)) return true;
            return false;
        default:
            return false;
    }
}

// A number that a float cannot hold (JSON has no infinity, so only a magnitude past 3.4e38).
bool OutOfFloatRange(const json& number) {
    return number.is_number() && !std::isfinite(number.get<float>());
}

// The first number in a scalar, an array of numbers or an {"euler": [...]} that a float cannot
// hold; null when there is none.
const json* FirstOutOfFloatRange(const json& value) {
    if (OutOfFloatRange(value)) return &value;
    const json* numbers = &value;
    if (value.is_object()) {
        auto it = value.find("euler");
        if (it == value.end()) return nullptr;
        numbers = &*it;
    }
    if (!numbers->is_array()) return nullptr;
    for (const json& item : *numbers)
        if (OutOfFloatRange(item)) return &item;
    return nullptr;
}

// A content-path field's value: empty (no file), or a path that stays in the content folder.
bool IsContentPathOrEmpty(const DecodedValue& value) {
    const std::string* path = std::get_if<std::string>(&value.scalar);
    return path && (path->empty() || IsContainedPath(*path));
}

bool ReadFloats(const json& value, size_t count, float* out) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

bool ReadHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        unsigned byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            byte <<= 4;
            if (ch >= '0' && ch <= '9')
                byte |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                byte |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                byte |= static_cast<unsigned>(ch - 'A' + 10);
            else
                return false;
        }
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string EnumNames(const TypeDesc& type) {
    std::string names;
    for (const EnumEntry& e : type.enumEntries)
        names += (names.empty() ? "" : ", ") + e.name;
    return names;
}

// The edit distance between two names, to suggest the one a typo meant.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " (did you mean 'gold'?)" when one of the names is a small typo away, else "".
template <class Names>
std::string DidYouMean(std::string_view typed, const Names& names) {
    std::string best;
    size_t bestDistance = std::max<size_t>(1, std::min<size_t>(2, typed.size() / 3)) + 1;
    for (const auto& entry : names) {
        const std::string_view name = entry.name;
        const size_t d = EditDistance(typed, name);
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best.empty() ? std::string() : Str(" (did you mean '", best, "'?)");
}

struct Named {
    std::string_view name;
};

std::vector<Named> TypeNames() {
    std::vector<Named> names;
    for (const TypeInfo* info : TypeRegistry::Get().All())
        names.push_back({info->name});
    return names;
}

std::string Describe(const TypeDesc& type) {
    switch (type.kind) {
        case ValueKind::Ref:
            return Str("reference to a ", type.refTarget, " (a path, \"#id\" or null)");
        case ValueKind::Enum:
            return type.enumEntries.empty() ? Str(type.name, " (an int)")
                                            : Str(type.name, " (one of ", EnumNames(type), ")");
        case ValueKind::List:
            return Str("list of ", Describe(*type.element));
        default:
            return type.name.empty() ? KindName(type.kind) : type.name;
    }
}

class FileChecker {
public:
    FileChecker(std::string label, std::vector<std::string>& errors)
        : errors_(errors), firstError_(errors.size()), file_(std::make_shared<ContentFile>()) {
        file_->label = std::move(label);
    }

    std::shared_ptr<const ContentFile> Check(const json& doc, ContentKind kind) {
        ParseDocument(doc, kind);
        for (const ObjectDecl& decl : file_->objects)
            file_->roots.push_back(AddObject(decl, -1));
        for (ObjectDecl& decl : file_->objects)
            ResolveReferences(decl);
        samples_.clear();
        if (errors_.size() != firstError_) return nullptr;
        return file_;
    }

private:
    // ----------------------------------------------------------------------------------
    // Messages

    void FileError(const std::string& message) {
        errors_.push_back(Str(file_->label, ": ", message));
    }
    void Error(const std::string& objectPath, const std::string& message) {
        errors_.push_back(Str(file_->label, ": ", objectPath, ": ", message));
    }
    // A quaternion written [x, y, z, w], normalised. One of length zero has no direction to
    // normalise to: it turns nothing, and a warning says where (the file still loads).
    glm::quat Quaternion(const float v[4], const std::string& objectPath, const std::string& where) {
        const glm::quat q(v[3], v[0], v[1], v[2]);
        if (glm::length(q) > 0.0f) return glm::normalize(q);
        Log::Warning(Str(file_->label, ": ", objectPath, ": ", where,
                         ": [0, 0, 0, 0] is no rotation; taken as the identity [0, 0, 0, 1]"));
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    void TypeError(const std::string& objectPath, const std::string& where, const TypeDesc& type,
                   const json& value) {
        Error(objectPath,
              Str(where, ": expected a ", Describe(type), ", got ", JsonKindName(value)));
    }

    // Real values nest a few levels (a list of records of lists); a runaway one is refused
    // before anything walks it.
    bool TooDeep(const std::string& objectPath, const std::string& where, const json& value) {
        if (!JsonNestsDeeperThan(value, kMaxValueDepth)) return false;
        Error(objectPath, Str(where, ": the value is nested more than ", kMaxValueDepth,
                              " deep: ", JsonExcerpt(value, 24)));
        return true;
    }

    // A number past the float range would become infinity: a scale that lets the truck fall
    // through the ground, a speed that never ends.
    bool OutOfRange(const std::string& objectPath, const std::string& where, const json& value) {
        const json* number = FirstOutOfFloatRange(value);
        if (!number) return false;
        Error(objectPath, Str(where, ": ", JsonExcerpt(*number), " is out of the float range"));
        return true;
    }

    // ----------------------------------------------------------------------------------
    // Parsing: JSON to decls, values decoded for their registered types

    void ParseDocument(const json& doc, ContentKind kind) {
        if (!doc.is_object()) {
            FileError(Str("expected an object at the top, got ", JsonKindName(doc)));
            return;
        }
        const char* key = kind == ContentKind::Scene ? "objects" : "root";
        for (const auto& [name, value] : doc.items())
            if (name != key)
                FileError(Str("unknown key '", name, "' (a ",
                              kind == ContentKind::Scene ? "scene" : "prefab", " file has \"", key,
                              "\")"));
        auto it = doc.find(key);
        if (it == doc.end()) {
            FileError(Str("missing \"", key, "\""));
            return;
        }
        if (kind == ContentKind::Prefab) {
            file_->objects.resize(1);
            ParseObject(*it, file_->objects[0], "");
            return;
        }
        if (!it->is_array()) {
            FileError(Str("\"objects\": expected an array, got ", JsonKindName(*it)));
            return;
        }
        file_->objects.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            ParseObject((*it)[i], file_->objects[i], "");
    }

    void ParseObject(const json& j, ObjectDecl& decl, const std::string& parentPath) {
        const std::string unnamed = parentPath.empty() ? "(object)" : parentPath + "/(object)";
        if (!j.is_object()) {
            Error(unnamed, Str("expected an object, got ", JsonKindName(j)));
            return;
        }
        // Name and prefab first: every later message names the object's path.
        ParseName(j, decl, parentPath, unnamed);
        // Children nest by objects, checked as they are read; every other value must be shallow.
        for (const auto& [key, value] : j.items())
            if (key != "children" && key != "components" && TooDeep(decl.path, key, value)) return;
        if (auto it = j.find("prefab"); it != j.end()) {
            if (it->is_string())
                decl.prefab = UsePrefab(it->get<std::string>(), decl.path);
            else
                Error(decl.path, Str("prefab: expected a string, got ", JsonKindName(*it)));
            if (decl.prefab && decl.name.empty()) {
                const std::string& name = decl.prefab->nodes[decl.prefab->roots[0]].name;
                decl.path = parentPath.empty() ? name : parentPath + "/" + name;
            }
        }
        if (auto it = j.find("id"); it != j.end()) ReadString(decl, "id", *it, decl.localId);
        if (auto it = j.find("tag"); it != j.end())
            ReadOptional(decl, "tag", *it, decl.tag, &json::is_string);
        if (auto it = j.find("layer"); it != j.end()) ReadLayer(decl, *it);
        if (auto it = j.find("active"); it != j.end())
            ReadOptional(decl, "active", *it, decl.active, &json::is_boolean);
        if (auto it = j.find("transform"); it != j.end()) ParseTransform(decl, *it);
        if (auto it = j.find("components"); it != j.end()) ParseComponents(decl, *it);
        if (auto it = j.find("children"); it != j.end()) ParseChildren(decl, *it);
        static const std::set<std::string> kKeys = {"name",      "prefab",     "id",
                                                    "tag",       "layer",      "active",
                                                    "transform", "components", "children"};
        for (const auto& [key, value] : j.items())
            if (!kKeys.count(key)) Error(decl.path, Str("unknown key '", key, "'"));
    }

    void ParseName(const json& j, ObjectDecl& decl, const std::string& parentPath,
                   const std::string& unnamed) {
        decl.path = unnamed;
        auto it = j.find("name");
        if (it == j.end()) {
            if (!j.contains("prefab")) Error(unnamed, "an object needs a \"name\"");
            return;
        }
        if (!it->is_string() || it->get<std::string>().empty() ||
            it->get<std::string>().find('/') != std::string::npos) {
            Error(unnamed, Str("name: expected a non-empty string without '/', got ", JsonExcerpt(*it)));
            return;
        }
        decl.name = it->get<std::string>();
        decl.path = parentPath.empty() ? decl.name : parentPath + "/" + decl.name;
    }

    void ReadString(const ObjectDecl& decl, const std::string& key, const json& value,
                    std::string& out) {
        if (value.is_string())
            out = value.get<std::string>();
        else
            Error(decl.path, Str(key, ": expected a string, got ", JsonKindName(value)));
    }

    template <class T>
    void ReadOptional(const ObjectDecl& decl, const std::string& key, const json& value,
                      std::optional<T>& out, bool (json::*is)() const noexcept) {
        if ((value.*is)())
            out = value.get<T>();
        else
            Error(decl.path, Str(key, ": expected a ", std::is_same_v<T, bool> ? "bool" : "string",
                                 ", got ", JsonKindName(value)));
    }

    void ReadLayer(ObjectDecl& decl, const json& value) {
        if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)
            decl.layer = value.get<int>();
        else
            Error(decl.path, Str("layer: expected an int from 0 to 31, got ", JsonExcerpt(value)));
    }

    void ParseTransform(ObjectDecl& decl, const json& j) {
        if (!j.is_object()) {
            Error(decl.path, Str("transform: expected an object, got ", JsonKindName(j)));
            return;
        }
        if (j.contains("euler") && j.contains("rotation"))
            Error(decl.path, "transform: give \"euler\" or \"rotation\", not both");
        for (const auto& [key, value] : j.items()) {
            float v[4];
            if (OutOfRange(decl.path, Str("transform.", key), value)) continue;
            if (key == "position" || key == "scale" || key == "euler") {
                if (!ReadFloats(value, 3, v)) {
                    Error(decl.path,
                          Str("transform.", key, ": expected 3 numbers, got ", JsonExcerpt(value)));
                    continue;
                }
                const glm::vec3 vec(v[0], v[1], v[2]);
                if (key == "position")
                    decl.position = vec;
                else if (key == "scale")
                    decl.scale = vec;
                else
                    decl.rotation = QuatFromEuler(vec);
            } else if (key == "rotation") {
                if (ReadFloats(value, 4, v))
                    decl.rotation = Quaternion(v, decl.path, "transform.rotation");
                else
                    Error(decl.path,
                          Str("transform.rotation: expected 4 numbers (x, y, z, w), got ",
                              JsonExcerpt(value)));
            } else {
                Error(decl.path, Str("transform: unknown key '", key, "'"));
            }
        }
    }

    void ParseChildren(ObjectDecl& decl, const json& j) {
        if (!j.is_array()) {
            Error(decl.path, Str("children: expected an array, got ", JsonKindName(j)));
            return;
        }
        // Real trees are a few levels deep; a runaway file must not exhaust the stack.
        if (++depth_ > kMaxDepth) {
            Error(decl.path, Str("children: objects are nested more than ", kMaxDepth, " deep"));
        } else {
            decl.children.resize(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                ParseObject(j[i], decl.children[i], decl.path);
        }
        --depth_;
    }

    void ParseComponents(ObjectDecl& decl, const json& j) {
        if (!j.is_array()) {
            Error(decl.path, Str("components: expected an array, got ", JsonKindName(j)));
            return;
        }
        // A component with errors is kept (the file makes nothing anyway) so that its
        // references are still checked and reported.
        for (size_t i = 0; i < j.size(); ++i) {
            ComponentDecl component;
            if (ParseComponent(decl, j[i], i, component))
                decl.components.push_back(std::move(component));
        }
    }

    // False when the component's type is unknown; errors in its fields are reported.
    bool ParseComponent(const ObjectDecl& decl, const json& j, size_t index, ComponentDecl& out) {
        const std::string where = Str("components[", index, "]");
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Error(decl.path, Str(where, ": expected an object with a \"type\" string"));
            return false;
        }
        const std::string typeName = j["type"].get<std::string>();
        out.type = TypeRegistry::Get().Find(typeName);
        if (!out.type) {
            Error(decl.path, Str(where, ": unknown component type '", typeName, "'",
                                 DidYouMean(typeName, TypeNames())));
            return false;
        }
        if (!out.type->create && out.type->componentType != &Transform::StaticType()) {
            Error(decl.path,
                  Str(where, ": component type '", typeName, "' cannot be made (abstract)"));
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const std::string fieldWhere = Str(typeName, ".", key);
            if (TooDeep(decl.path, fieldWhere, value)) continue;
            if (key == "enabled" && !out.type->FindField(key)) {
                if (value.is_boolean())
                    out.enabled = value.get<bool>();
                else
                    Error(decl.path,
                          Str(fieldWhere, ": expected a bool, got ", JsonKindName(value)));
                continue;
            }
            const FieldDesc* field = out.type->FindField(key);
            if (!field) {
                Error(decl.path,
                      Str(fieldWhere, ": unknown field", DidYouMean(key, out.type->fields)));
                continue;
            }
            if (field->IsProperty() && !field->set) {
                Error(decl.path, Str(fieldWhere, ": the field is read-only"));
                continue;
            }
            FieldDecl f{field, {}};
            void* scratch = !field->IsProperty() && ContainsCustom(*field->type)
                                ? field->address(Sample(out.type))
                                : nullptr;
            if (!Decode(*field->type, value, scratch, f.value, decl.path, fieldWhere)) continue;
            if (field->contentPath && !IsContentPathOrEmpty(f.value)) {
                Error(decl.path, Str(fieldWhere, ": '", std::get<std::string>(f.value.scalar),
                                     "': the path must stay inside the content folder"));
                continue;
            }
            out.fields.push_back(std::move(f));
        }
        return true;
    }

    // Decodes `value` for `type`; `scratch` (may be null) is the same place in a sample
    // component, where custom values are tried.
    bool Decode(const TypeDesc& type, const json& value, void* scratch, DecodedValue& out,
                const std::string& objectPath, const std::string& where) {
        switch (type.kind) {
            case ValueKind::Float:
            case ValueKind::Vec2:
            case ValueKind::Vec3:
            case ValueKind::Quat:
            case ValueKind::Color:
                if (OutOfRange(objectPath, where, value)) return false;
                break;
            default:
                break;
        }
        switch (type.kind) {
            case ValueKind::Bool:
                if (!value.is_boolean()) break;
                out.scalar = value.get<bool>();
                return true;
            case ValueKind::Int:
                if (!value.is_number_integer()) break;
                if (value.is_number_unsigned()
                        ? value.get<uint64_t>() > uint64_t(INT_MAX)
                        : (value.get<int64_t>() < INT_MIN || value.get<int64_t>() > INT_MAX)) {
                    Error(objectPath, Str(where, ": ", JsonExcerpt(value), " is out of the int range"));
                    return false;
                }
                out.scalar = value.get<int>();
                return true;
            case ValueKind::Float:
                if (!value.is_number()) break;
                out.scalar = value.get<float>();
                return true;
            case ValueKind::String:
                if (!value.is_string()) break;
                out.scalar = value.get<std::string>();
                return true;
            case ValueKind::Vec2:
            case ValueKind::Vec3:
            case ValueKind::Quat:
            case ValueKind::Color:
                return DecodeMath(type, value, out, objectPath, where);
            case ValueKind::Enum:
                return DecodeEnum(type, value, out, objectPath, where);
            case ValueKind::Ref:
                if (value.is_null()) return true;
                if (!value.is_string() || value.get<std::string>().empty()) break;
                out.refText = value.get<std::string>();  // resolved once the tree is known
                return true;
            case ValueKind::List:
                return DecodeList(type, value, scratch, out, objectPath, where);
            case ValueKind::Record:
                return DecodeRecord(type, value, scratch, out, objectPath, where);
            case ValueKind::Custom:
                return DecodeCustom(type, value, scratch, out, objectPath, where);
        }
        TypeError(objectPath, where, type, value);
        return false;
    }

    bool DecodeMath(const TypeDesc& type, const json& value, DecodedValue& out,
                    const std::string& objectPath, const std::string& where) {
        float v[4];
        switch (type.kind) {
            case ValueKind::Vec2:
                if (!ReadFloats(value, 2, v)) break;
                out.scalar = glm::vec2(v[0], v[1]);
                return true;
            case ValueKind::Vec3:
                if (!ReadFloats(value, 3, v)) break;
                out.scalar = glm::vec3(v[0], v[1], v[2]);
                return true;
            case ValueKind::Quat:
                if (ReadFloats(value, 4, v)) {
                    out.scalar = Quaternion(v, objectPath, where);
                    return true;
                }
                if (value.is_object() && value.size() == 1 && value.contains("euler") &&
                    ReadFloats(value["euler"], 3, v)) {
                    out.scalar = QuatFromEuler({v[0], v[1], v[2]});
                    return true;
                }
                Error(objectPath,
                      Str(where,
                          ": expected a quaternion [x, y, z, w] or {\"euler\": [x, y, z]}, got ",
                          JsonExcerpt(value)));
                return false;
            default: {  // Color
                Color c;
                if (value.is_string() && ReadHexColor(value.get<std::string>(), c)) {
                    out.scalar = c;
                    return true;
                }
                if ((ReadFloats(value, 3, v) || ReadFloats(value, 4, v)) && !value.empty()) {
                    out.scalar = Color{v[0], v[1], v[2], value.size() == 4 ? v[3] : 1.0f};
                    return true;
                }
                Error(objectPath,
                      Str(where, ": expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got ",
                          JsonExcerpt(value)));
                return false;
            }
        }
        Error(objectPath,
              Str(where, ": expected a ", Describe(type), " (",
                  type.kind == ValueKind::Vec2 ? 2 : 3, " numbers), got ", JsonExcerpt(value)));
        return false;
    }

    bool DecodeEnum(const TypeDesc& type, const json& value, DecodedValue& out,
                    const std::string& objectPath, const std::string& where) {
        if (value.is_string()) {
            for (const EnumEntry& e : type.enumEntries) {
                if (e.name == value.get<std::string>()) {
                    out.scalar = e.value;
                    return true;
                }
            }
        } else if (value.is_number_integer()) {
            const int64_t n = value.get<int64_t>();
            bool known = type.enumEntries.empty();
            for (const EnumEntry& e : type.enumEntries)
                known = known || e.value == n;
            if (known) {
                out.scalar = static_cast<int>(n);
                return true;
            }
        }
        Error(objectPath, Str(where, ": expected a ", Describe(type), ", got ", JsonExcerpt(value)));
        return false;
    }

    bool DecodeList(const TypeDesc& type, const json& value, void* scratch, DecodedValue& out,
                    const std::string& objectPath, const std::string& where) {
        if (!value.is_array()) {
            TypeError(objectPath, where, type, value);
            return false;
        }
        if (scratch) type.listResize(scratch, value.size());
        out.items.resize(value.size());
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i) {
            void* element = scratch ? type.listAt(scratch, i) : nullptr;
            ok &= Decode(*type.element, value[i], element, out.items[i], objectPath,
                         Str(where, "[", i, "]"));
        }
        return ok;
    }

    bool DecodeRecord(const TypeDesc& type, const json& value, void* scratch, DecodedValue& out,
                      const std::string& objectPath, const std::string& where) {
        if (!value.is_object()) {
            TypeError(objectPath, where, type, value);
            return false;
        }
        bool ok = true;
        for (const auto& [key, item] : value.items()) {
            const FieldDesc* field = type.FindField(key);
            if (!field) {
                Error(objectPath, Str(where, ".", key, ": unknown field of ", type.name,
                                      DidYouMean(key, type.fields)));
                ok = false;
                continue;
            }
            DecodedValue decoded;
            if (Decode(*field->type, item, scratch ? field->address(scratch) : nullptr, decoded,
                       objectPath, Str(where, ".", key))) {
                out.fields.push_back({field, std::move(decoded)});
            } else {
                ok = false;
            }
        }
        return ok;
    }

    bool DecodeCustom(const TypeDesc& type, const json& value, void* scratch, DecodedValue& out,
                      const std::string& objectPath, const std::string& where) {
        if (!type.registered || !type.fromText) {
            Error(objectPath, Str(where, ": the field's value type is not registered"));
            return false;
        }
        if (!value.is_string() && !value.is_null()) {
            TypeError(objectPath, where, type, value);
            return false;
        }
        const std::string text = value.is_null() ? std::string() : value.get<std::string>();
        std::string error;
        if (scratch && !type.fromText(scratch, text, error)) {
            Error(objectPath,
                  Str(where, ": ", error.empty() ? Str("not a valid ", type.name) : error));
            return false;
        }
        out.scalar = text;
        return true;
    }

    // A detached component of the type, for trying custom values and reference targets.
    Component* Sample(const TypeInfo* type) {
        std::unique_ptr<Component>& sample = samples_[type];
        if (!sample && type->create) sample = type->create();
        return sample.get();
    }

    std::shared_ptr<const ContentFile> UsePrefab(const std::string& path,
                                                 const std::string& objectPath) {
        // A prefab used many times in one file is read (and its errors reported) once.
        auto [it, isNew] = prefabs_.try_emplace(path);
        if (isNew) it->second = LoadPrefabFile(path, errors_);
        if (!it->second) Error(objectPath, Str("prefab '", path, "' did not load"));
        return it->second;
    }

    // ----------------------------------------------------------------------------------
    // The expanded tree

    int AddObject(const ObjectDecl& decl, int parent) {
        int node;
        size_t prefabChildren = 0;
        if (decl.prefab) {
            node = CopyPrefab(*decl.prefab);
            prefabChildren = file_->nodes[node].children.size();
        } else {
            node = static_cast<int>(file_->nodes.size());
            file_->nodes.emplace_back();
        }
        file_->nodes[node].parent = parent;
        ApplyDecl(decl, node, prefabChildren);
        return node;
    }

    // Copies a prefab's nodes as one block; returns its root's index here.
    int CopyPrefab(const ContentFile& prefab) {
        const int base = static_cast<int>(file_->nodes.size());
        for (ContentNode node : prefab.nodes) {
            if (node.parent >= 0) node.parent += base;
            for (int& child : node.children)
                child += base;
            for (ContentNode::Layer& layer : node.layers)
                layer.base += base;
            file_->nodes.push_back(std::move(node));
        }
        return base + prefab.roots[0];
    }

    // Puts decl on top of node; of its children, the first `matchable` came from a prefab
    // and may be overridden by a child decl of the same name.
    void ApplyDecl(const ObjectDecl& decl, int node, size_t matchable) {
        file_->nodes[node].layers.push_back({&decl, 0});
        if (!decl.name.empty()) file_->nodes[node].name = decl.name;
        if (!decl.localId.empty()) {
            auto [it, isNew] = ids_.try_emplace(decl.localId, node);
            if (!isNew) Error(decl.path, Str("id '", decl.localId, "' is used twice"));
        }
        for (const ObjectDecl& child : decl.children) {
            const int existing = child.prefab ? -1 : FindChild(node, child.name, matchable);
            if (existing >= 0) {
                ApplyDecl(child, existing, file_->nodes[existing].children.size());
            } else {
                const int added = AddObject(child, node);
                file_->nodes[node].children.push_back(added);
            }
        }
    }

    int FindChild(int node, std::string_view name, size_t limit) const {
        const std::vector<int>& children = file_->nodes[node].children;
        for (size_t i = 0; i < limit && i < children.size(); ++i)
            if (file_->nodes[children[i]].name == name) return children[i];
        return -1;
    }

    int FindPath(std::string_view path) const {
        int node = -1;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t slash = std::min(path.find('/', start), path.size());
            const std::string_view name = path.substr(start, slash - start);
            int found = -1;
            if (node < 0) {
                for (int root : file_->roots)
                    if (file_->nodes[root].name == name) {
                        found = root;
                        break;
                    }
            } else {
                found = FindChild(node, name, file_->nodes[node].children.size());
            }
            if (found < 0) return -1;
            node = found;
            start = slash + 1;
        }
        return node;
    }

    // ----------------------------------------------------------------------------------
    // References

    void ResolveReferences(ObjectDecl& decl) {
        for (ComponentDecl& component : decl.components)
            for (FieldDecl& f : component.fields)
                ResolveIn(*f.field->type, f.value, decl.path,
                          Str(component.type->name, ".", f.field->name));
        for (ObjectDecl& child : decl.children)
            ResolveReferences(child);
    }

    void ResolveIn(const TypeDesc& type, DecodedValue& value, const std::string& objectPath,
                   const std::string& where) {
        if (type.kind == ValueKind::List) {
            for (size_t i = 0; i < value.items.size(); ++i)
                ResolveIn(*type.element, value.items[i], objectPath, Str(where, "[", i, "]"));
        } else if (type.kind == ValueKind::Record) {
            for (auto& [field, item] : value.fields)
                ResolveIn(*field->type, item, objectPath, Str(where, ".", field->name));
        } else if (type.kind == ValueKind::Ref && !value.refText.empty()) {
            const bool byId = value.refText[0] == '#';
            int target = -1;
            if (byId) {
                auto it = ids_.find(value.refText.substr(1));
                if (it != ids_.end()) target = it->second;
            } else {
                target = FindPath(value.refText);
            }
            if (target < 0) {
                Error(objectPath,
                      Str(where, ": no object ", byId ? "with id '" : "at '",
                          byId ? value.refText.substr(1) : value.refText, "' in this file"));
            } else if (!NodeHas(target, type)) {
                Error(objectPath,
                      Str(where, ": the object at '", value.refText, "' has no ", type.refTarget));
            } else {
                value.refTarget = target;
            }
        }
    }

    // Will the node's object have something a Ref of this type can name?
    bool NodeHas(int node, const TypeDesc& refType) {
        if (refType.refTarget == "GameObject" || refType.refTarget == "Transform") return true;
        for (const ContentNode::Layer& layer : file_->nodes[node].layers)
            for (const ComponentDecl& component : layer.decl->components)
                if (Component* sample = Sample(component.type); sample && refType.accepts(sample))
                    return true;
        return false;
    }

    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxValueDepth = 32;

    std::vector<std::string>& errors_;
    const size_t firstError_;
    int depth_ = 0;
    std::shared_ptr<ContentFile> file_;
    std::map<std::string, int> ids_;
    std::map<std::string, std::shared_ptr<const ContentFile>> prefabs_;
    std::map<const TypeInfo*, std::unique_ptr<Component>> samples_;
};

}  // namespace

std::string ContentLabel(const std::filesystem::path& root, const std::string& relative) {
    std::filesystem::path folder = root.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    return (folder.filename() / relative).generic_string();
}

std::shared_ptr<const ContentFile> ParseContent(std::string_view text, const std::string& label,
                                                ContentKind kind,
                                                std::vector<std::string>& errors) {
    json doc;
    std::string error;
    if (!ParseJsonText(text, label, doc, error)) {
        errors.push_back(error);
        return nullptr;
    }
    return FileChecker(label, errors).Check(doc, kind);
}

std::shared_ptr<const ContentFile> LoadContentFile(const std::filesystem::path& root,
                                                   const std::string& relative, ContentKind kind,
                                                   std::vector<std::string>& errors) {
    const std::string label = ContentLabel(root, relative);
    if (!IsContainedPath(relative)) {
        errors.push_back(Str(label, ": the path must stay inside the content folder"));
        return nullptr;
    }
    json doc;
    std::string error;
    if (!ReadJsonFile(root / relative, label, doc, error)) {
        errors.push_back(error);
        return nullptr;
    }
    return FileChecker(label, errors).Check(doc, kind);
}

}  // namespace eng
