#pragma once
// OffroadManager: the series of offroad levels in "PlayTwo". The scene's one instance is
// reached through `instance`; the level flow fills in its operations.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class OffroadManager : public eng::Behaviour {
    ENG_COMPONENT(OffroadManager)

public:
    static eng::Ref<OffroadManager> instance;

    int CurrentLevel = 0;  // index of the level being played
    bool UseFrameCap = true;   // the offroad scene runs at 60 frames a second
    bool UseFrameUtil = true;  // with debugOn, frames of no game time are logged
    bool debugOn = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Caps the program at 60 frames a second when UseFrameCap is set; the cap stays after the
    // scene is left, until something sets another.
    void FrameRateCap();

    // Sets up the current level once the player's truck is bound.
    void OnLevelStart();
    // Puts the truck back on the last checkpoint passed, or on the level's start.
    void RetryLevel(bool UseCheckPoint);

    static void Reflect(eng::TypeBuilder<OffroadManager>& t);

private:
    void FrameRateUtil();
};

}  // namespace game
