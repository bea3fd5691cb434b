/*
 * Checks a grid of heights and builds a Bullet terrain shape from it, stretched by cell size and
 * object scale. The result carries its own copy of the heights together with the shape that reads
 * them.
 */
#include "engine/physics/HeightfieldCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

void HeightfieldCollider::SetHeights(int gridColumns, int gridRows, float cell,
                                     std::vector<float> gridHeights) {
    columns = gridColumns;
    rows = gridRows;
    cellSize = cell;
    heights = std::move(gridHeights);
    Rebuild();
}

ColliderShape HeightfieldCollider::CreateShape(const glm::vec3& scale) const {
    ColliderShape out;
    const std::string where = gameObject() ? gameObject()->transform()->Path() : "(no object)";
    // The product is taken in size_t so that two large ints cannot overflow; a 3 x 4 grid needs 12
    // heights.
    const bool sizeOk = columns >= 2 && rows >= 2 &&
                        heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // The negated comparison also refuses a NaN cell size.
    if (!sizeOk || !(cellSize > 0.0f)) {
        Log::Error(Str("HeightfieldCollider on '", where, "': ", columns, " x ", rows,
                       " grid with ", heights.size(), " heights and cell size ", cellSize,
                       " is not a valid grid; the collider is empty"));
        return out;
    }
    // Bullet keeps a pointer to these samples instead of copying them, so the vector must not be
    // resized while the shape lives.
    out.floats = heights;
    const auto [low, high] = std::minmax_element(out.floats.begin(), out.floats.end());
    const float minHeight = *low;
    const float maxHeight = *high;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns, rows, out.floats.data(),
                                                             minHeight, maxHeight, 1, false);
    const glm::vec3 s = glm::abs(scale);
    // Bullet's samples are one unit apart, so the cell size goes into the X and Z scaling only.
    // With 5 columns, cell size 2 and unit scale the grid is 8 m long and its X offset is 4.
    shape->setLocalScaling(btVector3(cellSize * s.x, s.y, cellSize * s.z));
    // Bullet centres the grid on its bounding box; ours starts at the object's origin.
    out.offset = glm::vec3(0.5f * static_cast<float>(columns - 1) * cellSize * s.x,
                           0.5f * (minHeight + maxHeight) * s.y,
                           0.5f * static_cast<float>(rows - 1) * cellSize * s.z);
    out.shape = std::move(shape);
    return out;
}

}  // namespace eng
