#pragma once
// TypeDesc: what the type registry knows of a value's C++ type, so that one loader, one
// console and one inspector can read and write every registered field.
//
//   TypeOf<int>(), TypeOf<std::vector<Missions>>(), TypeOf<Ref<Rigidbody>>() ...
//
// Records (plain structs used in fields) and enums are registered by name once
// (RegisterRecord, RegisterEnum); their TypeDesc exists before that and is filled in then.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Value.h"

namespace eng {

enum class ValueKind { Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Enum, Ref, List, Record, Custom };

struct TypeDesc;

// A field of a component or of a record. A direct field has an address; a property is
// reached through a getter and a setter (Transform.localPosition, Rigidbody.velocity).
struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void* owner)> address;             // direct fields
    std::function<Value(void* owner)> get;                 // properties
    std::function<void(void* owner, const Value&)> set;    // properties
    bool contentPath = false;  // a string naming a file under the content folder
    bool IsProperty() const { return !address; }
};

struct EnumEntry {
    std::string name;
    int value;
};

struct TypeDesc {
    ValueKind kind;
    std::string name;

    // Enum
    std::vector<EnumEntry> enumEntries;
    int enumSize = sizeof(int);

    // Ref: does an object fit this Ref's target type? ("GameObject", "Transform", a component)
    std::string refTarget;
    bool (*accepts)(Object*) = nullptr;

    // List
    const TypeDesc* element = nullptr;
    size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, size_t size) = nullptr;
    void* (*listAt)(void* list, size_t index) = nullptr;

    // Record
    std::vector<FieldDesc> fields;
    bool registered = false;

    // Custom (assets and other values written as text, such as a prefab's path)
    std::function<bool(void* address, const std::string& text, std::string& error)> fromText;
    std::function<std::string(const void* address)> toText;

    const FieldDesc* FindField(std::string_view field) const;
};

// Reads and writes a value stored at an address, for the scalar kinds (not List/Record).
Value ReadValue(const TypeDesc& type, const void* address);
// Returns false with an error naming the expected kind when the value does not fit.
bool WriteValue(const TypeDesc& type, void* address, const Value& value, std::string& error);
const char* KindName(ValueKind kind);

template <class T>
const TypeDesc* TypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
TypeDesc& MutableRecordDesc() {
    static TypeDesc desc{ValueKind::Record, "record"};
    return desc;
}

template <class T>
TypeDesc& MutableEnumDesc() {
    static TypeDesc desc = [] {
        TypeDesc d{ValueKind::Enum, "enum"};
        d.enumSize = sizeof(T);
        return d;
    }();
    return desc;
}

template <class T>
TypeDesc& MutableCustomDesc() {
    static TypeDesc desc{ValueKind::Custom, "custom"};
    return desc;
}

// Types that declare themselves custom (asset handles) with `static constexpr bool kCustomValue = true;`
template <class T>
concept CustomValue = requires { T::kCustomValue; };

template <class T>
const TypeDesc* MakeListDesc() {
    using E = typename T::value_type;
    static const TypeDesc desc = [] {
        TypeDesc d{ValueKind::List, "list"};
        d.element = TypeOf<E>();
        d.listSize = [](const void* list) { return static_cast<const T*>(list)->size(); };
        d.listResize = [](void* list, size_t size) { static_cast<T*>(list)->resize(size); };
        d.listAt = [](void* list, size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
        return d;
    }();
    return &desc;
}

template <class T>
const TypeDesc* MakeRefDesc() {
    using Target = typename IsRef<T>::Target;
    static const TypeDesc desc = [] {
        TypeDesc d{ValueKind::Ref, "Ref"};
        if constexpr (std::is_same_v<Target, GameObject>) {
            d.refTarget = "GameObject";
        } else {
            d.refTarget = Target::StaticTypeName();
        }
        d.name = d.refTarget;
        d.accepts = [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; };
        return d;
    }();
    return &desc;
}

const TypeDesc* BuiltinDesc(ValueKind kind);

}  // namespace detail

template <class T>
const TypeDesc* TypeOf() {
    using namespace detail;
    if constexpr (std::is_same_v<T, bool>) return BuiltinDesc(ValueKind::Bool);
    else if constexpr (std::is_same_v<T, int>) return BuiltinDesc(ValueKind::Int);
    else if constexpr (std::is_same_v<T, float>) return BuiltinDesc(ValueKind::Float);
    else if constexpr (std::is_same_v<T, std::string>) return BuiltinDesc(ValueKind::String);
    else if constexpr (std::is_same_v<T, glm::vec2>) return BuiltinDesc(ValueKind::Vec2);
    else if constexpr (std::is_same_v<T, glm::vec3>) return BuiltinDesc(ValueKind::Vec3);
    else if constexpr (std::is_same_v<T, glm::quat>) return BuiltinDesc(ValueKind::Quat);
    else if constexpr (std::is_same_v<T, Color>) return BuiltinDesc(ValueKind::Color);
    else if constexpr (std::is_enum_v<T>) return &MutableEnumDesc<T>();
    else if constexpr (IsRef<T>::value) return MakeRefDesc<T>();
    else if constexpr (IsVector<T>::value) return MakeListDesc<T>();
    else if constexpr (CustomValue<T>) return &MutableCustomDesc<T>();
    else if constexpr (std::is_class_v<T>) return &MutableRecordDesc<T>();
    else static_assert(sizeof(T) == 0, "this field type is not supported by the type registry");
}

}  // namespace eng
