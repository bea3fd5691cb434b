#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Adds the ad placement and remote configuration component types to the registry.
void RegisterAdsTypes(eng::TypeRegistry& registry);

}  // namespace game
