#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The autopilot that drives the player's truck by its inputs.
void RegisterAutopilotTypes(eng::TypeRegistry& registry);

}  // namespace game
