#pragma once
// TargetFrameRate: the scene's pacing intervals and its frames-per-second read-out.
//
// Much periodic work (vehicle forces, AI driving, wheel effects, minimap, sound volumes)
// runs in routines that do one pass and then wait one of three intervals. A loop reads its
// interval afresh at every wait (SlowWait, FastWait, FixedWait), so a change takes effect at
// that loop's next wait. The waits are in scaled game time: at time scale 0 no loop passes.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class TargetFrameRate : public eng::Behaviour {
    ENG_COMPONENT(TargetFrameRate)

public:
    // The newest scene's pacing source.
    static eng::Ref<TargetFrameRate> instance;

    float frequency = 0.5f;       // slow interval (s): wheel effects, icons, volumes, read-out
    float Upfrequency = 0.1f;     // fast interval (s): vehicle passes, AI sensing, map follow
    float Fixedfrequency = 0.4f;  // AI driving interval (s)
    int nbDecimal = 1;            // decimals of the read-out, clamped to 0..10
    float accum = 0.0f;           // sum of instantaneous frame rates since the last read-out
    int frames = 0;               // frames counted since the last read-out

    // The frames-per-second read-out (scene data). A scene without one still counts and
    // resets; it shows nothing.
    eng::Ref<eng::Text> FrameText;

    // The waits of the paced loops. Without a TargetFrameRate in the scene a loop waits the
    // interval's initial value.
    static eng::Seconds SlowWait();   // frequency
    static eng::Seconds FastWait();   // Upfrequency
    static eng::Seconds FixedWait();  // Fixedfrequency

    // The read-out's text for a rate: `decimals` clamped to 0..10, "NaN" for not-a-number.
    static std::string RateText(float rate, int decimals);
    // Green at 30 or more, red above 10, yellow at 10 or below (and for not-a-number).
    static eng::Color RateColor(float rate);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<TargetFrameRate>& t);

private:
    eng::Routine ReadoutLoop();
    void TakeReadout();
    void ShowReadout(std::string text, eng::Color color);
};

}  // namespace game
