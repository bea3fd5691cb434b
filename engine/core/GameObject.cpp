/*
 * Hands game object operations to a world: creation, lookup and destruction use the current one,
 * while activation and attaching use the one the object was made with.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().NewObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) { world_->SetActive(this, active); }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return world_->Attach(this, std::move(component));
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    // Null at a root object, which is what ends the upward walk in GetComponentInParent.
    return parent ? parent->gameObject() : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }

GameObject* GameObject::Find(std::string_view path) { return World::Current().FindByPath(path); }

void Destroy(Object* object, float delay) {
    if (object) World::Current().Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag goes on the topmost object, so marking a child marks its whole tree.
    object->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace eng
