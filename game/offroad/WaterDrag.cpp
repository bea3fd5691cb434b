/*
 * Raises the linear drag of a body inside the trigger and restores it on leaving. The list wading_
 * holds one entry per body, made when its first collider enters and erased when its last one
 * exits.
 */
#include "game/offroad/WaterDrag.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void WaterDrag::OnTriggerEnter(eng::Collider* other) {
    eng::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    if (!body) return;
    for (Wading& w : wading_) {
        if (w.body.get() == body) {
            ++w.colliders;
            return;
        }
    }
    // The body's own drag is saved before it is raised; with 0.6 here, 0.1 becomes 0.6 while 0.9
    // stays 0.9.
    wading_.push_back({body, body->drag, 1});
    body->drag = std::max(body->drag, drag);
}

void WaterDrag::OnTriggerExit(eng::Collider* other) {
    eng::Rigidbody* body = other ? other->attachedRigidbody() : nullptr;
    auto it = std::find_if(wading_.begin(), wading_.end(), [&](const Wading& w) { return w.body.get() == body; });
    if (!body || it == wading_.end() || --it->colliders > 0) return;
    body->drag = it->ownDrag;
    wading_.erase(it);
}

// A course put away with a truck in its water leaves the truck as it was.
void WaterDrag::OnDisable() {
    for (Wading& w : wading_)
        if (eng::Rigidbody* body = w.body.get()) body->drag = w.ownDrag;
    wading_.clear();
}

void WaterDrag::Reflect(eng::TypeBuilder<WaterDrag>& t) {
    t.Field("drag", &WaterDrag::drag);
}

}  // namespace game
