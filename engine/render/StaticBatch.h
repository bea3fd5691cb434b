#pragma once
// StaticBatch: merges the scenery under its object into a few large meshes, so a city of
// thousands of boxes costs a few draw calls and a few culling tests a frame.
//
// At Start, every enabled MeshRenderer on an active object under this one (not this object's
// own) is baked into this object's space and switched off; the parts are grouped by square
// cells of `cellSize` metres on the ground (by the centre of each part's bounds), by texture,
// by layer, by see-through or not, by casting shadows or not and by material (a model's
// sections apart), and each group becomes one child "Batch" object with a Custom mesh. A part's colour goes into its vertices, so a group needs no common colour.
// Cells keep the merged meshes small enough for the camera's frustum and far plane to cull.
//
// Only for what never moves, changes or switches off after the start: a part switched on or
// moved later is not followed (its own renderer stays off).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class MeshRenderer;

class StaticBatch : public Behaviour {
    ENG_COMPONENT(StaticBatch)

public:
    float cellSize = 200.0f;  // m, a side of the square cells the merged meshes cover

    // Merges now (Start does it once); parts already merged are left alone.
    void Combine();
    // Merged meshes made so far.
    int batchCount() const { return static_cast<int>(made_.size()); }

    void Start() override { Combine(); }

    static void Reflect(TypeBuilder<StaticBatch>& t);

private:
    bool IsOwnBatch(const MeshRenderer* renderer) const;

    std::vector<Ref<MeshRenderer>> made_;
};

}  // namespace eng
