#include "game/rules/ManagerOnTruck.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/physics/Collision.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/ChaseCamera.h"

namespace game {

eng::Ref<ManagerOnTruck> ManagerOnTruck::instance;

namespace {

constexpr float kHitPause = 1.0f;        // s of game time in which further contacts count once
constexpr float kHardestImpact = 15.0f;  // closing speed that jolts the camera fully (m/s)
constexpr float kFlashBlink = 0.12f;     // s a flash shows or hides
constexpr int kFlashBlinks = 3;

}  // namespace

void ManagerOnTruck::Awake() {
    instance = this;
}

// A flash cut short (its routine stops with this component) leaves the gauge its own colour.
void ManagerOnTruck::OnDisable() {
    if (!flashing_) return;
    flashing_ = false;
    const PlayManager* hub = PlayManager::instance.get();
    if (eng::Slider* gauge = hub ? hub->GoodsDamageSlider.get() : nullptr)
        gauge->fillColor = gaugeFill_;
}

bool ManagerOnTruck::HitsCount() const {
    if (CallOnce) return false;
    if (InScene(kScenePlayTwo)) return true;
    const PlayManager* hub = PlayManager::instance.get();
    return InScene(kScenePlayOne) && hub && hub->MissionActive;
}

void ManagerOnTruck::OnCollisionEnter(const eng::Collision& collision) {
    // A touch reported without contact points is no hit; the first point of one counts.
    if (collision.contacts.empty() || !HitsCount()) return;
    Damage();
    CallOnce = true;
    Invoke(&ManagerOnTruck::ResetCall, kHitPause);
    Feel(glm::length(collision.relativeVelocity));
}

void ManagerOnTruck::Damage() {
    PlayManager* hub = PlayManager::instance.get();
    eng::Slider* goods = hub ? hub->GoodsDamageSlider.get() : nullptr;
    if (!goods) return;
    const float v = goods->value();
    if (v > 0.0f) {
        goods->SetValue(v - hub->MinDamage);
        return;
    }
    goods->SetValue(0.0f);
    UIAnimation* ui = UIAnimation::instance.get();
    if (InScene(kScenePlayOne)) {
        hub->PanelSettings(19);
        if (hub->MissionActive && ui) {
            RestartBackwards(ui->HomePage);
            ui->HealthPageOpen(true);
        }
    } else if (InScene(kScenePlayTwo) && ui) {
        ui->HealthPageOpen(true);
    }
}

void ManagerOnTruck::ResetCall() {
    CallOnce = false;
}

void ManagerOnTruck::Feel(float impact) {
    const PlayManager* hub = PlayManager::instance.get();
    if (!hub) return;
    if (ChaseCamera* camera = hub->CarSelect.get()) camera->Shake(impact / kHardestImpact);
    if (!flashing_ && hub->GoodsDamageSlider) StartRoutine(FlashGauge());
}

// The gauge's fill blinks in the flash colour a few times, then takes its own colour back.
eng::Routine ManagerOnTruck::FlashGauge() {
    flashing_ = true;
    const eng::Ref<eng::Slider> gauge = PlayManager::instance->GoodsDamageSlider;
    gaugeFill_ = gauge->fillColor;
    for (int i = 0; i < kFlashBlinks && gauge; ++i) {
        gauge->fillColor = flashColor;
        co_await eng::Seconds{kFlashBlink};
        if (!gauge) break;
        gauge->fillColor = gaugeFill_;
        co_await eng::Seconds{kFlashBlink};
    }
    flashing_ = false;
}

void ManagerOnTruck::Reflect(eng::TypeBuilder<ManagerOnTruck>& t) {
    t.Instance(&instance)
        .Field("CallOnce", &ManagerOnTruck::CallOnce)
        .Field("InView", &ManagerOnTruck::InView)
        .Field("MirrorObject", &ManagerOnTruck::MirrorObject)
        .Field("Driver", &ManagerOnTruck::Driver)
        .Field("flashColor", &ManagerOnTruck::flashColor)
        .Action("Damage", &ManagerOnTruck::Damage)
        .Action("ResetCall", &ManagerOnTruck::ResetCall);
}

}  // namespace game
