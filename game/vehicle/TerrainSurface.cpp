#include "game/vehicle/TerrainSurface.h"

#include "engine/core/Transform.h"
#include "engine/physics/Terrain.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {

// The map cell a distance along one axis of the terrain falls in: the integer part of its
// share of the map, so a point just before the terrain's start still reads the first cell.
int CellIndex(float offset, float extent, int cells) {
    if (extent <= 0.0f) return -1;
    return static_cast<int>(offset / extent * static_cast<float>(cells));
}

}  // namespace

std::vector<float> TerrainSurface::GetTextureMix(const glm::vec3& position) {
    const eng::Terrain* terrain = eng::Terrain::activeTerrain();
    if (!terrain) return {};
    const glm::vec3 origin = terrain->transform()->position();
    const int column = CellIndex(position.x - origin.x, terrain->size.x, terrain->alphamapWidth);
    const int row = CellIndex(position.z - origin.z, terrain->size.z, terrain->alphamapHeight);
    return terrain->CellWeights(column, row);
}

int TerrainSurface::GetMainTexture(const glm::vec3& position) {
    const std::vector<float> mix = GetTextureMix(position);
    int main = 0;
    for (size_t i = 1; i < mix.size(); ++i)
        if (mix[i] > mix[static_cast<size_t>(main)]) main = static_cast<int>(i);
    return main;
}

void TerrainSurface::Reflect(eng::TypeBuilder<TerrainSurface>&) {}

}  // namespace game
