/*
 * Hands a ground collider's height grid to the renderer on the same object once, on waking; a
 * missing ground or renderer is logged and leaves the renderer untouched.
 */
#include "game/offroad/HeightfieldLook.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HeightfieldLook::Awake() {
    const eng::HeightfieldCollider* grid = ground.get();
    eng::MeshRenderer* look = GetComponent<eng::MeshRenderer>();
    if (!grid || !look) {
        eng::Log::Warning(eng::Str("HeightfieldLook on '", transform()->Path(), "': no ground or no renderer to draw it with"));
        return;
    }
    look->mesh = eng::MeshKind::Heightfield;
    look->columns = grid->columns;
    look->heights = grid->heights;
    // Points lie at the cell corners, so 5 columns 2 m apart span 4 cells, or 8 m.
    look->size = {static_cast<float>(grid->columns - 1) * grid->cellSize, 1.0f,
                  static_cast<float>(grid->rows - 1) * grid->cellSize};
    look->Rebuild();
}

void HeightfieldLook::Reflect(eng::TypeBuilder<HeightfieldLook>& t) {
    t.Field("ground", &HeightfieldLook::ground);
}

}  // namespace game
