#pragma once
// The type registry: every component type's name, fields and actions.
//
// One registry serves the scene loader (fields from files), UI buttons (actions with a
// fixed argument), the script console (get/set/call) and the inspector. A component type
// describes itself in a static Reflect function and is added by its module's list:
//
//   class FuelSystem : public eng::Behaviour {
//       ENG_COMPONENT(FuelSystem)
//   public:
//       static eng::Ref<FuelSystem> instance;
//       float fuelTank = 100.0f;   // litres
//       void FillTank();
//       static void Reflect(eng::TypeBuilder<FuelSystem>& t) {
//           t.Instance(&instance).Field("fuelTank", &FuelSystem::fuelTank).Action("FillTank", &FuelSystem::FillTank);
//       }
//   };
//   registry.Add<FuelSystem>();   // in game/rules/RulesTypes.cpp
//
// Actions take no argument or one int, float, bool or string, as UI buttons bind them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeDesc.h"

namespace eng {

enum class ArgKind { None, Int, Float, Bool, String };

struct ActionDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const Value&)> invoke;
};

struct TypeInfo {
    std::string name;
    const ComponentType* componentType = nullptr;
    std::vector<FieldDesc> fields;
    std::vector<ActionDesc> actions;
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::function<Component*()> instance;                // the static instance, if any
    std::function<bool(const Component*)> isInstanceOf;

    const FieldDesc* FindField(std::string_view field) const;
    const ActionDesc* FindAction(std::string_view action) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A member of T or of one of its bases: t.Field("speed", &DRVCarControllerV2::speed)
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldDesc f;
        f.name = std::move(name);
        f.type = TypeOf<M>();
        f.address = [member](void* owner) -> void* {
            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Marks the field added last as a file under the content folder (a texture): the scene
    // loader refuses a path that leaves it, as it refuses such a prefab path.
    TypeBuilder& ContentPath() {
        info_.fields.back().contentPath = true;
        return *this;
    }

    // A value reached through a getter and a setter (the setter may be null: read-only).
    template <class V, class C, class G, class S>
    TypeBuilder& Property(std::string name, G C::*getter, S C::*setter) {
        FieldDesc f;
        f.name = std::move(name);
        f.type = TypeOf<V>();
        f.get = [getter](void* owner) -> Value {
            return Value((static_cast<T*>(static_cast<Component*>(owner))->*getter)());
        };
        if (setter) {
            f.set = [setter](void* owner, const Value& v) {
                (static_cast<T*>(static_cast<Component*>(owner))->*setter)(std::get<V>(v));
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Action(std::string name, R (C::*method)()) {
        return AddAction(std::move(name), ArgKind::None,
                         [method](Component* c, const Value&) { (static_cast<T*>(c)->*method)(); });
    }
    template <class R, class C, class A>
    TypeBuilder& Action(std::string name, R (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return AddAction(std::move(name), ArgKindOf<Arg>(), [method](Component* c, const Value& v) {
            (static_cast<T*>(c)->*method)(std::get<Arg>(v));
        });
    }

    // The type's static instance (the newest one made), for the console's bare `Type.field`.
    template <class R>
    TypeBuilder& Instance(R* staticRef) {
        info_.instance = [staticRef]() -> Component* { return staticRef->get(); };
        return *this;
    }

private:
    template <class Arg>
    static constexpr ArgKind ArgKindOf() {
        if constexpr (std::is_same_v<Arg, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<Arg, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, std::string>) return ArgKind::String;
        else static_assert(sizeof(Arg) == 0, "an action takes no argument or one int, float, bool or string");
    }
    TypeBuilder& AddAction(std::string name, ArgKind arg, std::function<void(Component*, const Value&)> fn) {
        info_.actions.push_back({std::move(name), arg, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

// Fields of a plain struct used inside components (a job record, a level's detail...).
template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(TypeDesc& desc) : desc_(desc) {}
    template <class M>
    RecordBuilder& Field(std::string name, M T::*member) {
        FieldDesc f;
        f.name = std::move(name);
        f.type = TypeOf<M>();
        f.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        desc_.fields.push_back(std::move(f));
        return *this;
    }

private:
    TypeDesc& desc_;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Adds a component type; T::Reflect(TypeBuilder<T>&) describes it when present.
    template <class T>
    TypeInfo& Add() {
        if (TypeInfo* existing = FindMutable(T::StaticTypeName())) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = T::StaticTypeName();
        info->componentType = &T::StaticType();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->isInstanceOf = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
            TypeBuilder<T> builder(*info);
            T::Reflect(builder);
        }
        return Insert(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Of(const Component* component) const;
    std::vector<const TypeInfo*> All() const;

    // Makes a component of a registered type by name (nullptr when unknown or abstract).
    std::unique_ptr<Component> Create(std::string_view name) const;

    // Sets each Ref field's name on a new component, so a MissingReference names its field.
    static void NameRefFields(Component* component);

private:
    TypeRegistry();
    TypeInfo* FindMutable(std::string_view name);
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
};

// Registers a record type's fields under its name: RegisterRecord<Missions>("Missions", fn).
template <class T>
void RegisterRecord(std::string name, const std::function<void(RecordBuilder<T>&)>& describe) {
    TypeDesc& desc = detail::MutableRecordDesc<T>();
    if (desc.registered) return;
    desc.name = std::move(name);
    desc.registered = true;
    RecordBuilder<T> builder(desc);
    describe(builder);
}

// Registers an enum's names: RegisterEnum<DriveKind>("DriveKind", {{"FWD", 0}, {"RWD", 1}}).
template <class T>
void RegisterEnum(std::string name, std::vector<EnumEntry> entries) {
    TypeDesc& desc = detail::MutableEnumDesc<T>();
    desc.name = std::move(name);
    desc.enumEntries = std::move(entries);
    desc.registered = true;
}

// Registers a value type written as text in files and on the console (asset handles).
template <class T>
void RegisterCustomValue(std::string name, std::function<bool(T&, const std::string&, std::string&)> fromText,
                         std::function<std::string(const T&)> toText) {
    TypeDesc& desc = detail::MutableCustomDesc<T>();
    desc.name = std::move(name);
    desc.registered = true;
    desc.fromText = [fromText](void* a, const std::string& text, std::string& error) {
        return fromText(*static_cast<T*>(a), text, error);
    };
    desc.toText = [toText](const void* a) { return toText(*static_cast<const T*>(a)); };
}

// Registers the engine core's own types (Transform).
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace eng
