/*
 * Shows, hides or copies a set of cargo pieces over time in answer to trigger contacts. The
 * contact handlers first compare ActiveTrigger with their own kind, then start a routine for the
 * truck or, on enter and exit, remove a finished body. Showing and hiding share LoadingSequence,
 * which works on LoadList; a spawn run takes the children of GetList instead and passes them to
 * CopyEachInTurn. On exit the pieces switch at once, without a routine.
 */
#include "game/jobs/LoadUnLoad.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {

bool IsTruck(const eng::Collider* other) {
    return other && other->gameObject()->CompareTag("mainTruck");
}

// Reads the piece's own active flag, not that of its parents; a missing piece counts as hidden.
bool IsShown(const eng::Ref<eng::GameObject>& piece) {
    return piece && piece->activeSelf();
}

}  // namespace

// The list is taken by value so that the suspended routine owns it: it must outlive the caller and
// stay the same across the waits.
eng::Routine CopyEachInTurn(std::vector<eng::Ref<eng::GameObject>> originals, float wait) {
    for (const auto& original : originals) {
        co_await eng::Seconds{wait};
        // Checked after the wait, because the original may have been destroyed during it. The
        // position is also read now, so the copy appears where the original stands at this moment.
        if (original)
            eng::Instantiate(original.get(), original->transform()->position(), original->transform()->rotation());
    }
}

// Both lists receive the same children in the same order, replacing what they held. An unset
// GetList is filled with the zone's own object and stays set, which the spawn run relies on.
void LoadUnLoad::GetObjectList() {
    if (!GetList) GetList = gameObject();
    std::vector<eng::Ref<eng::GameObject>> pieces;
    for (eng::Transform* child : GetList->transform()->children())
        pieces.emplace_back(child->gameObject());
    LoadList = pieces;
    UnLoadList = pieces;
}

void LoadUnLoad::Awake() {
    // One filled list is enough to skip collecting, so lists set up in the scene are not
    // overwritten.
    if (LoadList.empty() && UnLoadList.empty()) GetObjectList();
}

void LoadUnLoad::OnTriggerEnter(eng::Collider* other) {
    if (ActiveTrigger != TriggerType::Enter) return;
    if (IsTruck(other)) StartRoutine(LoadEnter());
    // Called for any collider, since it does its own test for the "Finish" tag; the truck's tag
    // does not matter here.
    RemoveFinished(other);
    if (SpawnActive && IsTruck(other)) {
        SpawnContinue = true;
        StartRoutine(LoadEnterAI());
    }
}

void LoadUnLoad::OnTriggerStay(eng::Collider* other) {
    if (ActiveTrigger == TriggerType::Stay && IsTruck(other)) StartRoutine(LoadStay());
}

void LoadUnLoad::OnTriggerExit(eng::Collider* other) {
    if (ActiveTrigger != TriggerType::Exit) return;
    if (IsTruck(other)) {
        if (Load)
            for (const auto& piece : LoadList)
                if (piece) piece->SetActive(true);
        // Runs after loading, so with both flags set a piece that is in both lists ends up hidden.
        // This is the case that hides UnLoadList; the timed sequence hides LoadList.
        if (UnLoad)
            for (const auto& piece : UnLoadList)
                if (piece) piece->SetActive(false);
    }
    RemoveFinished(other);
    if (SpawnActive && IsTruck(other)) SpawnContinue = false;
}

void LoadUnLoad::RemoveFinished(eng::Collider* other) {
    if (!DestroyActive || !other || !other->gameObject()->CompareTag("Finish")) return;
    // The body's whole object goes, not only the collider's part of it.
    eng::Rigidbody* body = other->attachedRigidbody();
    eng::Destroy(body ? static_cast<eng::Object*>(body->gameObject()) : other->gameObject(), 0.2f);
}

eng::Routine LoadUnLoad::LoadEnter() {
    return LoadingSequence();
}
eng::Routine LoadUnLoad::LoadStay() {
    return LoadingSequence();
}
eng::Routine LoadUnLoad::LoadExit() {
    return LoadingSequence();
}

// The first piece stands for the whole list: loading starts only while it is hidden, unloading
// only while it is shown. With both flags set, three hidden pieces and a SpawnTime of 0.2, the
// pieces appear at 0.2, 0.4 and 0.6 s, then vanish at 0.8, 1.0 and 1.2 s.
eng::Routine LoadUnLoad::LoadingSequence() {
    if (LoadList.empty()) co_return;
    if (Load && !IsShown(LoadList[0])) {
        for (const auto& piece : LoadList) {
            co_await eng::Seconds{SpawnTime};
            if (piece) piece->SetActive(true);
        }
    }
    if (UnLoad && IsShown(LoadList[0])) {
        for (const auto& piece : LoadList) {
            co_await eng::Seconds{SpawnTime};
            if (piece) piece->SetActive(false);
        }
    }
}

eng::Routine LoadUnLoad::LoadEnterAI() {
    // SpawnContinue is tested once, before the copying; clearing it later does not cut a run
    // short.
    if (!SpawnContinue || !GetList) co_return;
    // The children as they are now: copies made during the run are not among them.
    std::vector<eng::Ref<eng::GameObject>> templates;
    for (eng::Transform* child : GetList->transform()->children())
        templates.emplace_back(child->gameObject());
    co_await CopyEachInTurn(std::move(templates), SpawnTime);
    // Three templates with the default times are copied at 0.2, 0.4 and 0.6 s, and the routine
    // ends at 15.6 s.
    co_await eng::Seconds{ReSpawnTime};
}

void LoadUnLoad::Reflect(eng::TypeBuilder<LoadUnLoad>& t) {
    t.Field("GetList", &LoadUnLoad::GetList)
        .Field("Load", &LoadUnLoad::Load)
        .Field("UnLoad", &LoadUnLoad::UnLoad)
        .Field("SpawnActive", &LoadUnLoad::SpawnActive)
        .Field("DestroyActive", &LoadUnLoad::DestroyActive)
        .Field("SpawnTime", &LoadUnLoad::SpawnTime)
        .Field("ReSpawnTime", &LoadUnLoad::ReSpawnTime)
        .Field("SpawnContinue", &LoadUnLoad::SpawnContinue)
        .Field("ActiveTrigger", &LoadUnLoad::ActiveTrigger)
        .Field("LoadList", &LoadUnLoad::LoadList)
        .Field("UnLoadList", &LoadUnLoad::UnLoadList)
        .Action("GetObjectList", &LoadUnLoad::GetObjectList);
}

}  // namespace game
