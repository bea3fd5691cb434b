#pragma once
// ManagerOnTruck: the player truck's own manager of cargo damage and its camera hooks.
// PlayManager binds it as PlayerManager when it takes the truck; the newest one made is
// `instance`.
//
// A collision counts as a hit in "PlayOne" while a job is under way, and always in "PlayTwo";
// after a counted hit CallOnce ignores further contacts for 1 s of game time. Each hit lowers
// the goods gauge (PlayManager.GoodsDamageSlider, whose value is the cargo condition) by
// PlayManager.MinDamage; the hit after it reached 0 opens the destroyed-cargo page. A counted
// hit is felt: the chase camera jolts and the gauge flashes (the crash sound is the truck's).

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ManagerOnTruck : public eng::Behaviour {
    ENG_COMPONENT(ManagerOnTruck)

public:
    static eng::Ref<ManagerOnTruck> instance;

    bool CallOnce = false;  // a hit was counted less than 1 s ago

    // Cab parts the camera views use.
    eng::Ref<eng::GameObject> InView;        // anchor of the inside view
    eng::Ref<eng::GameObject> MirrorObject;  // mirror overlay of the inside view
    eng::Ref<eng::GameObject> Driver;        // driver model, hidden in the inside view

    eng::Color flashColor{0.84f, 0.27f, 0.27f, 1.0f};  // the goods gauge's fill while it flashes

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // One counted hit: the goods condition drops, or at 0 the destroyed-cargo page opens.
    void Damage();
    void ResetCall();

    static void Reflect(eng::TypeBuilder<ManagerOnTruck>& t);

private:
    bool HitsCount() const;
    void Feel(float impact);
    eng::Routine FlashGauge();

    bool flashing_ = false;
    eng::Color gaugeFill_;  // the gauge's own fill colour while it flashes
};

}  // namespace game
