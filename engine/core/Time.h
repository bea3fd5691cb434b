#pragma once
// Time: game time, frame time and the time scale of the current world.
//
// deltaTime is scaled by timeScale and, inside FixedUpdate and the physics step's
// callbacks, equals fixedDeltaTime. At time scale 0 game time stops: no physics step,
// Seconds waits and delayed calls do not advance, while Update, LateUpdate, OnGUI and
// NextFrame waits go on every frame.

#include <cstdint>

namespace eng {

struct TimeState {
    double time = 0.0;           // game time (s), scaled
    double unscaledTime = 0.0;   // frame time (s)
    double fixedTime = 0.0;      // game time at the current physics step (s)
    float deltaTime = 0.0f;      // this frame's scaled step (s)
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A long frame, or a high time scale, runs at most this much game time (s); the rest is
    // dropped, so one frame runs a bounded number of physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    bool droppedTimeLogged = false;
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;
    bool inFixedStep = false;
    // How far game time has run past the last physics step, in steps (0 ... 1): what the
    // renderer interpolates the moving bodies' poses by.
    float fixedStepFraction = 0.0f;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static uint64_t frameCount();
    static float fixedStepFraction();

    // Scales outside 0 to kMaxTimeScale (or not a number) are brought into it, with a warning.
    static constexpr float kMaxTimeScale = 100.0f;
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);

    static TimeState& State();  // the current world's time; the engine's own access
};

}  // namespace eng
