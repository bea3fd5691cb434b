/*
 * Finds the current world's terrain and copies one cell's layer weights out of the flat map.
 */
#include "engine/physics/Terrain.h"

#include "engine/core/World.h"

namespace eng {

Terrain* Terrain::activeTerrain() {
    return FindObjectOfType<Terrain>();
}

std::vector<float> Terrain::CellWeights(int column, int row) const {
    if (column < 0 || row < 0 || column >= alphamapWidth || row >= alphamapHeight ||
        alphamapLayers <= 0)
        return {};
    const size_t layers = static_cast<size_t>(alphamapLayers);
    // With 4 columns and 3 layers, cell (2, 1) starts at (1 * 4 + 2) * 3 = 18.
    const size_t first =
        (static_cast<size_t>(row) * static_cast<size_t>(alphamapWidth) + static_cast<size_t>(column)) *
        layers;
    // The sizes and the vector are set separately, so a map too short for this cell gives an empty
    // result.
    if (first + layers > alphamaps.size()) return {};
    return {alphamaps.begin() + static_cast<std::ptrdiff_t>(first),
            alphamaps.begin() + static_cast<std::ptrdiff_t>(first + layers)};
}

}  // namespace eng
