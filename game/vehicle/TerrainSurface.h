#pragma once
// TerrainSurface: what is painted on the scene's active terrain under a point. Stateless: its
// operations read the terrain's layer-weight map cell under the point (no blending between
// cells). Layers are 0 ordinary ground, 1 sand, 2 grass.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class TerrainSurface : public eng::Component {
    ENG_COMPONENT(TerrainSurface)

public:
    // The weight of each layer in the cell under `position`; empty without an active terrain
    // or outside its map.
    static std::vector<float> GetTextureMix(const glm::vec3& position);
    // The layer with the largest weight there; ties and no weights give the lower index.
    static int GetMainTexture(const glm::vec3& position);

    static void Reflect(eng::TypeBuilder<TerrainSurface>& t);
};

}  // namespace game
