#pragma once
// Instantiate: new objects from a prefab, or a copy of a live object tree.
//
// Both make the objects inside a World::ConstructionScope: every field and reference is set
// before Awake and OnEnable run, which they do at once (or when an enclosing scope closes);
// Start follows in the next frame's start phase.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"

namespace eng {

// Makes the prefab's objects at a world position and rotation, under `parent` if given.
// Returns the root, or null (with the errors logged) if the prefab is unset or broken.
GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

// Copies `original` and its children at a world position and rotation, at the scene root.
// Components are made through the type registry and every registered field is copied;
// references into the original tree are pointed at the matching part of the copy, those
// outside it are kept. Components of unregistered types are left out (with a warning).
GameObject* Instantiate(GameObject* original, glm::vec3 position, glm::quat rotation);

}  // namespace eng
