#pragma once
// Value: one field value of any kind the type registry knows, as the console, the scene
// loader and UI buttons pass it around.

#include <string>
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace eng {

using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::quat,
                           Color, ObjectId>;

}  // namespace eng
