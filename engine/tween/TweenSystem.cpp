#include "engine/tween/TweenSystem.h"

#include "engine/core/World.h"
#include "engine/tween/UITween.h"

namespace eng {

void TweenSystem::LateFrame() {
    const TimeState& time = world_.time();
    // By index: a completion action may start other tweens, which join the end of the list.
    const auto& playing = UITween::Playing();
    for (size_t i = 0; i < playing.size(); ++i) {
        UITween* tween = playing[i];
        if (tween->gameObject()->world() == &world_)
            tween->Advance(time.deltaTime, time.unscaledDeltaTime);
    }
    UITween::RemoveStopped();
}

}  // namespace eng
