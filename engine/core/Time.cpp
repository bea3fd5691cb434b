/*
 * Reads and sets the current world's TimeState; deltaTime and time switch to the physics step's
 * values while inFixedStep is set.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

TimeState& Time::State() { return World::Current().time(); }

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
float Time::time() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
uint64_t Time::frameCount() { return State().frameCount; }
float Time::fixedStepFraction() { return State().fixedStepFraction; }

void Time::SetTimeScale(float scale) {
    // NaN is caught first because clamp would pass it through. It is also unequal to every number,
    // so the test below warns about it just as it does when 250 becomes 100.
    const float usable = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, kMaxTimeScale);
    if (usable != scale)
        Log::Warning(Str("time scale ", scale, " is outside 0 to ", kMaxTimeScale, "; using ",
                         usable));
    State().timeScale = usable;
}

// The floor keeps the step above zero; with this argument order NaN also yields 1e-4.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(1e-4f, seconds); }

}  // namespace eng
