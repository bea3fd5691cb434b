/*
 * Shows one load variant of a trailer with the matching wheels and centre of mass, and shows,
 * hides or turns the coupled trailer. Awake stores the trailer's local pose, which TrailerOn later
 * puts back, while Start and OnEnable decide by scene what to apply. GetTrailer and Start both go
 * through TrailerActive, which lets ShownType correct CurrentTrailer before using it as an index.
 */
#include "game/vehicle/TrailerManager.h"

#include "engine/core/Log.h"
#include "engine/physics/HitchJoint.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/vehicle/DRVTruckTrailer.h"

namespace game {

namespace {

void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool shown) {
    for (const eng::Ref<eng::GameObject>& object : objects)
        SetShown(object, shown);
}

}  // namespace

// Trailer has to be set by now: the rest pose is recorded nowhere else, and TrailerOn would bring
// a trailer assigned later back at its parent's origin, unrotated.
void TrailerManager::Awake() {
    if (eng::GameObject* trailer = Trailer.get()) {
        restPosition_ = trailer->transform()->localPosition();
        restRotation_ = trailer->transform()->localRotation();
    }
}

void TrailerManager::Start() {
    if (!InScene(kScenePlayOne)) return;
    TrailerActive();
    TrailerOff();
    // The hub copies "IsFreeMode" in its own start, which may come after this one.
    const PlayManager* hub = PlayManager::instance.get();
    if ((hub && hub->IsFreeMode) || eng::Prefs::GetInt("IsFreeMode") == 1) {
        TrailerOn();
        TrailerActive();
    }
}

void TrailerManager::OnEnable() {
    if (InScene(kScenePlayTwo) && Trailer && TrailerReset) ResetTrailerTransform();
}

void TrailerManager::GetTrailer(int num) {
    CurrentTrailer = num;
    TrailerActive();
}

// Needs a non-empty PlayerLoader, since 0 must be a valid index; TrailerActive returns early
// otherwise. With three variants 0 to 2 pass, while 3 or -1 becomes 0. The correction is written
// back, so one bad value warns once and not on every refresh.
int TrailerManager::ShownType() {
    if (CurrentTrailer >= 0 && CurrentTrailer < TypeCount()) return CurrentTrailer;
    eng::Log::Warning(eng::Str("TrailerManager on ", transform()->Path(), ": trailer type ",
                               CurrentTrailer, " is outside its ", TypeCount(),
                               " load variants; showing type 0"));
    CurrentTrailer = 0;
    return 0;
}

void TrailerManager::TrailerActive() {
    if (PlayerLoader.empty()) return;  // a set with no looks has nothing to show
    const int type = ShownType();
    // Hiding the whole list first and showing the chosen entry last lets one object fill several
    // slots; hiding the others afterwards could hide it again.
    ShowAll(PlayerLoader, false);
    ShowAll(wheelsActive1, type == 0);
    ShowAll(wheelsActive2, type != 0);
    // Only the set on the object tagged "Player" shifts a centre of mass; elsewhere just the look
    // and the wheels change.
    if (CompareTag("Player") && Trailer) {
        if (auto* body = Trailer->GetComponent<DRVTruckTrailer>()) body->COM = type == 0 ? Com1 : Com2;
    }
    SetShown(PlayerLoader[static_cast<size_t>(type)], true);
}

void TrailerManager::TrailerOn() {
    eng::GameObject* trailer = Trailer.get();
    if (!trailer) return;
    // The physics moved the trailer below the truck while it was shown; it comes back hitched
    // where it was authored, not at the angle it was hidden at.
    if (!trailer->activeSelf()) {
        // A trailer that is already shown skips this, so a repeated call does not snap it straight
        // while it is being pulled.
        trailer->transform()->SetLocalPosition(restPosition_);
        trailer->transform()->SetLocalRotation(restRotation_);
    }
    trailer->SetActive(true);
}

void TrailerManager::TrailerOff() {
    SetShown(Trailer, false);
}

// Dereferences Trailer and TrailerReset without a test, so both must be set, as OnEnable checks
// before calling.
void TrailerManager::ResetTrailerTransform() {
    eng::Transform& trailer = *Trailer->transform();
    // Turned about its king pin, a hitched trailer stays on the truck's fifth wheel.
    const auto* hitch = trailer.GetComponent<eng::HitchJoint>();
    const glm::vec3 pin = hitch ? trailer.TransformPoint(hitch->anchor) : trailer.position();
    trailer.SetRotation(TrailerReset->rotation());
    // Turning about the trailer's own origin swings the pin away, so the trailer is shifted by the
    // pin's displacement. With the pin 4 ahead of an origin at (0, 0, 0), a turn from +z to +x
    // takes it from (0, 0, 4) to (4, 0, 0); moving by (-4, 0, 4) brings it back.
    if (hitch) trailer.SetPosition(trailer.position() + pin - trailer.TransformPoint(hitch->anchor));
}

void TrailerManager::Reflect(eng::TypeBuilder<TrailerManager>& t) {
    t.Field("Trailer", &TrailerManager::Trailer)
        .Field("PlayerLoader", &TrailerManager::PlayerLoader)
        .Field("wheelsActive1", &TrailerManager::wheelsActive1)
        .Field("wheelsActive2", &TrailerManager::wheelsActive2)
        .Field("Com1", &TrailerManager::Com1)
        .Field("Com2", &TrailerManager::Com2)
        .Field("TrailerReset", &TrailerManager::TrailerReset)
        .Field("CurrentTrailer", &TrailerManager::CurrentTrailer)
        .Field("IsOffroad", &TrailerManager::IsOffroad)
        .Action("GetTrailer", &TrailerManager::GetTrailer)
        .Action("TrailerActive", &TrailerManager::TrailerActive)
        .Action("TrailerOn", &TrailerManager::TrailerOn)
        .Action("TrailerOff", &TrailerManager::TrailerOff)
        .Action("ResetTrailerTransform", &TrailerManager::ResetTrailerTransform);
}

}  // namespace game
