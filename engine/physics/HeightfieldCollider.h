#pragma once
// HeightfieldCollider: ground from a regular grid of heights (the offroad courses).
// Sample (column c, row r) lies at local (c * cellSize, heights[r * columns + c], r * cellSize):
// the grid starts at the object's origin and extends along +X (columns) and +Z (rows).

#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class HeightfieldCollider final : public Collider {
    ENG_COMPONENT(HeightfieldCollider)

public:
    int columns = 0;             // samples along X, at least 2
    int rows = 0;                // samples along Z, at least 2
    float cellSize = 1.0f;       // distance between neighbouring samples (m)
    std::vector<float> heights;  // rows * columns heights (m), row by row

    // Replaces the grid and rebuilds when enabled. A size mismatch is reported and leaves the
    // collider empty.
    void SetHeights(int gridColumns, int gridRows, float cell, std::vector<float> gridHeights);

    ColliderShape CreateShape(const glm::vec3& scale) const override;
};

}  // namespace eng
