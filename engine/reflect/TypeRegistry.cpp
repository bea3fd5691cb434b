/*
 * Looks up component types, their fields and their actions by name, makes components from them,
 * and describes Transform. One registry serves the whole program: the first call to Get builds it,
 * and its constructor hands NameRefFields to World as the attach hook. That hook goes back through
 * Get to find a component's type and labels its Ref fields.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/World.h"

namespace eng {

const FieldDesc* TypeInfo::FindField(std::string_view field) const {
    for (const FieldDesc& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const ActionDesc* TypeInfo::FindAction(std::string_view action) const {
    for (const ActionDesc& a : actions)
        if (a.name == action) return &a;
    return nullptr;
}

// World has no hook from here until something first calls Get(), since building the registry is
// what installs it.
TypeRegistry::TypeRegistry() { World::SetAttachHook(&TypeRegistry::NameRefFields); }

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// A null result tells Add that the name is new. The string_view is copied into a std::string
// because the map's default hash takes only its own key type.
TypeInfo* TypeRegistry::FindMutable(std::string_view name) {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    // Taken before the move empties info. It stays valid as the map grows, because the TypeInfo
    // lives on the heap and only its pointer is moved.
    TypeInfo& ref = *info;
    types_[info->name] = std::move(info);
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Of(const Component* component) const { return Find(component->TypeName()); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : types_) all.push_back(info.get());
    return all;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    return info && info->create ? info->create() : nullptr;
}

void TypeRegistry::NameRefFields(Component* component) {
    // Properties are skipped below because they are reached through get and set and have no
    // address function. The pointer passed to address must be a Component*, as its lambda casts
    // the void* back to exactly that.
    const TypeInfo* info = Get().Of(component);
    if (!info) return;
    for (const FieldDesc& f : info->fields)
        if (!f.IsProperty() && f.type->kind == ValueKind::Ref)
            static_cast<RefBase*>(f.address(component))->SetFieldName(f.name.c_str());
}

namespace {

// Transform's pose as properties, so files and the console use the names game code reads.
void ReflectTransform(TypeBuilder<Transform>& t) {
    t.Property<glm::vec3>("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property<glm::quat>("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property<glm::vec3>("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property<glm::vec3>("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property<glm::vec3>("position", &Transform::position, &Transform::SetPosition)
        .Property<glm::quat>("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property<glm::vec3>("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
}

}  // namespace

void RegisterCoreTypes(TypeRegistry& registry) {
    TypeInfo& transform = registry.Add<Transform>();
    // Add returns the existing entry on a repeated call, so without this test the pose properties
    // would be appended a second time.
    if (transform.fields.empty()) {
        TypeBuilder<Transform> builder(transform);
        ReflectTransform(builder);
    }
}

}  // namespace eng
