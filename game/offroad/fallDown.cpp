/*
 * Reacts to the truck entering a trigger by opening the fall page with game time stopped, by
 * storing the truck's pose in a marker, or by both, as two flags choose.
 */
#include "game/offroad/fallDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/offroad/OffroadManager.h"
#include "game/ui/UIAnimation.h"

namespace game {

void fallDown::OnTriggerEnter(eng::Collider* other) {
    if (DebugOn) eng::Log::Info(other->gameObject()->name());
    if (!other->CompareTag("mainTruck")) return;
    if (FallDown) {
        eng::Time::SetTimeScale(0.0f);
        if (UIAnimation* ui = UIAnimation::instance.get()) ui->FallPageOpen(true);
    }
    if (CheckPosition && LastPosition) {
        // The pose is read from CurrentPlayer, not from the collider that entered; without a
        // manager or a bound truck the marker stays where it was.
        const OffroadManager* offroad = OffroadManager::instance.get();
        if (!offroad || !offroad->CurrentPlayer) return;
        const eng::Transform& truck = *offroad->CurrentPlayer->transform();
        LastPosition->transform()->SetPositionAndRotation(truck.position(), truck.rotation());
    }
}

void fallDown::Reflect(eng::TypeBuilder<fallDown>& t) {
    t.Field("FallDown", &fallDown::FallDown)
        .Field("CheckPosition", &fallDown::CheckPosition)
        .Field("LastPosition", &fallDown::LastPosition)
        .Field("DebugOn", &fallDown::DebugOn);
}

}  // namespace game
