/*
 * Makes timed copies of the zone's listed pieces when the truck enters, using the copying routine
 * shared with LoadUnLoad. Awake fills the list if the scene left it empty, and each accepted
 * contact starts a run of its own.
 */
#include "game/jobs/LoadUnloadClass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void LoadUnloadClass::GetObjectList() {
    // Cleared first, so that calling this again does not list the children twice.
    LoadList.clear();
    for (eng::Transform* child : transform()->children())
        LoadList.emplace_back(child->gameObject());
}

void LoadUnloadClass::Awake() {
    if (LoadList.empty()) GetObjectList();
}

void LoadUnloadClass::OnTriggerEnter(eng::Collider* other) {
    if (ActiveTrigger == TriggerType::Enter && other &&
        other->gameObject()->CompareTag("mainTruck"))
        StartRoutine(LoadEnterAI());
}

eng::Routine LoadUnloadClass::LoadEnterAI() {
    // The list is copied into the routine, so later changes to LoadList do not affect this run.
    // Two pieces at 0.35 s are copied at 0.35 and 0.7 s, and the run ends at 1.05 s.
    co_await CopyEachInTurn(LoadList, SpawnTime);
    co_await eng::Seconds{SpawnTime};
}

void LoadUnloadClass::Reflect(eng::TypeBuilder<LoadUnloadClass>& t) {
    t.Field("SpawnActive", &LoadUnloadClass::SpawnActive)
        .Field("SpawnTime", &LoadUnloadClass::SpawnTime)
        .Field("ActiveTrigger", &LoadUnloadClass::ActiveTrigger)
        .Field("TName", &LoadUnloadClass::TName)
        .Field("LoadList", &LoadUnloadClass::LoadList)
        .Action("GetObjectList", &LoadUnloadClass::GetObjectList);
}

}  // namespace game
