/*
 * Averages the instantaneous frame rate over a slow interval, shows it as coloured text, and hands
 * the paced loops their waits. Awake publishes the object through instance, which the static waits
 * read at each call. Update adds to accum and frames; the routine begun by Start divides them,
 * shows the result and zeroes both.
 */
#include "game/core/TargetFrameRate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

eng::Ref<TargetFrameRate> TargetFrameRate::instance;

eng::Seconds TargetFrameRate::SlowWait() {
    const TargetFrameRate* pacing = instance.get();
    // The fallback repeats the field's initial value in the header, so the two must be changed
    // together.
    return eng::Seconds{pacing ? pacing->frequency : 0.5f};
}

eng::Seconds TargetFrameRate::FastWait() {
    const TargetFrameRate* pacing = instance.get();
    return eng::Seconds{pacing ? pacing->Upfrequency : 0.1f};
}

eng::Seconds TargetFrameRate::FixedWait() {
    const TargetFrameRate* pacing = instance.get();
    return eng::Seconds{pacing ? pacing->Fixedfrequency : 0.4f};
}

std::string TargetFrameRate::RateText(float rate, int decimals) {
    if (std::isnan(rate)) return "NaN";
    char text[64];
    // The longest finite float takes a sign, 39 digits, a point and 10 decimals, 51 characters, so
    // the buffer holds it with its terminator.
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 10),
                  static_cast<double>(rate));
    return text;
}

eng::Color TargetFrameRate::RateColor(float rate) {
    if (rate >= 30.0f) return {0.0f, 1.0f, 0.0f, 1.0f};
    if (rate > 10.0f) return {1.0f, 0.0f, 0.0f, 1.0f};
    return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
}

void TargetFrameRate::Awake() {
    instance = this;
}

void TargetFrameRate::Start() {
    StartRoutine(ReadoutLoop());
}

void TargetFrameRate::Update() {
    // At time scale 0 this adds 0 / 0: the read-out shows not-a-number until the next one.
    accum += eng::Time::timeScale() / eng::Time::deltaTime();
    ++frames;
}

eng::Routine TargetFrameRate::ReadoutLoop() {
    for (;;) {
        TakeReadout();
        co_await SlowWait();
    }
}

// The result is the mean of per-frame rates, not frames over elapsed time: frames of 0.02 s and
// 0.04 s add 50 and 25, which gives 37.5.
void TargetFrameRate::TakeReadout() {
    // The first read-out comes before any frame is counted: 0 / 0.
    const float rate = accum / static_cast<float>(frames);
    ShowReadout(RateText(rate, nbDecimal), RateColor(rate));
    accum = 0.0f;
    frames = 0;
}

void TargetFrameRate::ShowReadout(std::string text, eng::Color color) {
    eng::Text* label = FrameText.get();
    if (!label) return;
    label->text = std::move(text);
    label->color = color;
}

void TargetFrameRate::Reflect(eng::TypeBuilder<TargetFrameRate>& t) {
    t.Instance(&instance)
        .Field("frequency", &TargetFrameRate::frequency)
        .Field("Upfrequency", &TargetFrameRate::Upfrequency)
        .Field("Fixedfrequency", &TargetFrameRate::Fixedfrequency)
        .Field("nbDecimal", &TargetFrameRate::nbDecimal)
        .Field("accum", &TargetFrameRate::accum)
        .Field("frames", &TargetFrameRate::frames)
        .Field("FrameText", &TargetFrameRate::FrameText);
}

}  // namespace game
