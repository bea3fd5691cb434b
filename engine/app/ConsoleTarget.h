#pragma once
// What a console line names: `[PATH:]Type.field` followed further by `[i]` (an element of a
// list) and `.name` (a field of a record or of a referenced component, or one of a referenced
// object's own values: activeSelf, activeInHierarchy, name, tag, path). `Time.timeScale`,
// `Time.time`, `Time.frameCount`, `Scene.name` and `Scene.index` read like fields.
//
// Without a PATH the component is the type's static instance when it has one, else the first
// active one in the scene. Every failure throws ConsoleError naming what was not found.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflect/TypeRegistry.h"

namespace eng {

class World;

// A console line that cannot be carried out; the script stops with its message.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value the console can read and perhaps write.
struct ConsolePlace {
    std::string label;  // the expression, for messages
    const TypeDesc* type = nullptr;
    void* address = nullptr;                  // where it lives, when it has an address
    std::function<Value()> read;              // else how to read it
    std::function<void(const Value&)> write;  // and how to write it (null: read-only)

    std::string Text() const;                 // the printed form
    Value Read() const;                       // scalars only
    void Write(std::string_view text) const;  // parses `text` for the type; throws ConsoleError
};

// The component a `[PATH:]Type` names, with the registered type the line named (the
// component may be of a type derived from it).
struct ConsoleComponent {
    Component* component = nullptr;
    const TypeInfo* info = nullptr;
};

class ConsoleTarget {
public:
    ConsoleTarget(World& world, const TypeRegistry& registry)
        : world_(world), registry_(registry) {}

    // `[PATH:]Type.field...`
    ConsolePlace Place(std::string_view expression) const;
    // `[PATH:]Type.Action`: the component and the action.
    std::pair<ConsoleComponent, const ActionDesc*> Action(std::string_view expression) const;
    // The object at a '/'-separated path from the scene root.
    GameObject* Object(std::string_view path) const;

private:
    ConsoleComponent FindComponent(std::string_view path, std::string_view typeName) const;
    // A field or action of the type the line named, else of the component's own (derived) type.
    template <class Member>
    const Member* FindMember(const ConsoleComponent& target,
                             const Member* (TypeInfo::*find)(std::string_view) const,
                             std::string_view name) const;
    ConsolePlace EngineValue(std::string_view root, std::string_view name,
                             std::string_view expression) const;

    World& world_;
    const TypeRegistry& registry_;
};

}  // namespace eng
