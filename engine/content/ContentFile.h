#pragma once
// ContentFile: a scene or prefab file read and checked against the type registry, ready to
// be made into live objects any number of times (ContentBuilder). Nothing in it refers to
// live objects; references are node indices into the file's expanded object tree.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/TypeRegistry.h"

namespace eng {

struct ContentFile;
struct FieldDecl;

// A field value decoded for its registered type. Scalars hold exactly the Value
// alternative of their kind (floats as float, enums as int, custom values as text).
struct DecodedValue {
    Value scalar;
    int refTarget = -1;               // Ref: node index in the owning file's tree; -1 is null
    std::string refText;              // Ref: as written, for messages
    std::vector<DecodedValue> items;  // List
    std::vector<FieldDecl> fields;    // Record (a pair would need this type complete)
};

struct FieldDecl {
    const FieldDesc* field = nullptr;
    DecodedValue value;
};

struct ComponentDecl {
    const TypeInfo* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldDecl> fields;
};

// One object as written in a file: every part is optional so that an object made from a
// prefab only overrides what it states.
struct ObjectDecl {
    std::string name;  // empty: the prefab root's name
    std::string localId;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<ComponentDecl> components;
    std::vector<ObjectDecl> children;
    std::shared_ptr<const ContentFile> prefab;  // made from this prefab first
    std::string path;                           // from the file's root, for messages
};

// One object of the expanded tree: the declarations that apply to it, in order (a prefab's
// own declaration first, then each file's overrides). A layer's references are node indices of
// the file that wrote it, shifted by `base` into this tree.
struct ContentNode {
    struct Layer {
        const ObjectDecl* decl;
        int base;
    };
    std::string name;
    int parent = -1;
    std::vector<int> children;
    std::vector<Layer> layers;
};

struct ContentFile {
    std::string label;                // "content/scenes/Home.json", for messages
    std::vector<ObjectDecl> objects;  // the root objects as written
    std::vector<ContentNode> nodes;   // the expanded tree, prefabs included
    std::vector<int> roots;           // root nodes, in file order
};

}  // namespace eng
