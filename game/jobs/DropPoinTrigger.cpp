/*
 * Finishes a delivery once when the stop zone fires, and lets other code look up the current drop
 * point cheaply. Fire hands the result to the city or the offroad flow, then removes the object;
 * Active depends on the count kept by the constructor and destructor.
 */
#include "game/jobs/DropPoinTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewDropPoint.h"
#include "game/offroad/OffroadManager.h"

namespace game {

DropPoinTrigger* DropPoinTrigger::Active() {
    static eng::Ref<DropPoinTrigger> found;
    DropPoinTrigger* last = found.get();
    // With one object alive, a last find that still resolves must be that one, so only its world
    // and active state need checking. With more, a search could prefer another.
    if (alive_ == 1 && last && last->gameObject()->world() == &eng::World::Current() &&
        last->gameObject()->activeInHierarchy())
        return last;
    found = eng::FindObjectOfType<DropPoinTrigger>();
    return found.get();
}

void DropPoinTrigger::Fire() {
    if (fired_) return;
    fired_ = true;
    // A PlayManager must exist here; its OffroadActive picks the flow that receives the delivery.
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
