#include "game/offroad/OffroadManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<OffroadManager> OffroadManager::instance;

void OffroadManager::Awake() {
    instance = this;
}

void OffroadManager::Start() {
    FrameRateCap();
}

void OffroadManager::Update() {
    FrameRateUtil();
}

void OffroadManager::FrameRateCap() {
    if (UseFrameCap) eng::Application::SetTargetFrameRate(60);
}

// A frame whose game time is a whole multiple of 30 s is in practice a frame of none, while
// time is stopped: worth a line when looking into a paused level.
void OffroadManager::FrameRateUtil() {
    const float frame = eng::Time::deltaTime();
    if (UseFrameUtil && debugOn && std::fmod(frame, 30.0f) == 0.0f)
        eng::Log::Info(eng::Str("OffroadManager: frame duration ", frame));
}

void OffroadManager::OnLevelStart() {}

void OffroadManager::RetryLevel(bool) {}

void OffroadManager::Reflect(eng::TypeBuilder<OffroadManager>& t) {
    t.Instance(&instance)
        .Field("CurrentLevel", &OffroadManager::CurrentLevel)
        .Field("UseFrameCap", &OffroadManager::UseFrameCap)
        .Field("UseFrameUtil", &OffroadManager::UseFrameUtil)
        .Field("debugOn", &OffroadManager::debugOn)
        .Action("FrameRateCap", &OffroadManager::FrameRateCap)
        .Action("OnLevelStart", &OffroadManager::OnLevelStart);
}

}  // namespace game
