#pragma once
// Makes live objects from a checked content file.

#include <vector>

#include "engine/content/ContentFile.h"

namespace eng {

class World;
class Transform;

// Makes every object of `file` (roots under `parent`, or at the scene root), sets every
// field, then every reference. Returns the object made for each node (by node index).
// Call it inside a World::ConstructionScope so that Awake sees the finished objects.
std::vector<GameObject*> BuildContent(const ContentFile& file, World& world,
                                      Transform* parent = nullptr);

}  // namespace eng
