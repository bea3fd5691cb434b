#pragma once
// Terrain: a piece of ground's extent and its painted layers (the layer-weight map).
//
// The map is a grid of alphamapWidth x alphamapHeight cells over the terrain's `size.x` by
// `size.z` metres, starting at the object's position and running along +X (columns) and +Z
// (rows). Each cell holds one weight per layer (0 ... 1; a cell's weights normally add up to
// 1), stored row by row, then column by column, then layer by layer. What a layer means
// (ordinary ground, sand, grass) is the game's: the engine only keeps the weights. The ground
// itself is a HeightfieldCollider on the same object.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace eng {

class Terrain final : public Behaviour {
    ENG_COMPONENT(Terrain)

public:
    glm::vec3 size{100.0f, 10.0f, 100.0f};  // width (x), height (y), length (z), metres
    int alphamapWidth = 0;                  // cells along X
    int alphamapHeight = 0;                 // cells along Z
    int alphamapLayers = 0;                 // weights per cell
    std::vector<float> alphamaps;           // height x width x layers weights

    // The first enabled terrain of the current world, or null.
    static Terrain* activeTerrain();

    // The layer weights of cell (column, row); empty outside the map or when the weights
    // do not fill it.
    std::vector<float> CellWeights(int column, int row) const;
};

}  // namespace eng
