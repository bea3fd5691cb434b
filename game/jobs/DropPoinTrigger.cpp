#include "game/jobs/DropPoinTrigger.h"

#include "engine/core/Log.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewDropPoint.h"
#include "game/offroad/OffroadManager.h"

namespace game {

void DropPoinTrigger::Fire() {
    if (fired_) return;
    fired_ = true;
    PlayManager& hub = *PlayManager::instance;
    // An offroad level's completion belongs to the offroad level flow; the city's is here.
    if (!hub.OffroadActive) {
        if (NewDropPoint* completion = NewDropPoint::instance.get()) {
            completion->JobDoneTrigger();
        } else {
            eng::Log::Warning("DropPoinTrigger: the scene has no NewDropPoint to settle the job");
        }
        hub.MissionActive = false;
        if (eng::MapItem* icon = instance.get()) icon->DestroyItem();
    } else if (OffroadManager* offroad = OffroadManager::instance.get()) {
        offroad->OnLevelComplete();
    }
    eng::Destroy(gameObject());
}

void DropPoinTrigger::Reflect(eng::TypeBuilder<DropPoinTrigger>& t) {
    ReflectZone(t);
    t.Field("instance", &DropPoinTrigger::instance);
}

}  // namespace game
