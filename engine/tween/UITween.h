#pragma once
// UITween: a prepared animation on a UI object. It moves the object's anchored position,
// scales it, or fades it (its CanvasGroup's alpha, or else the colour alpha of its Image and
// Text) between a start and an end value over `duration` seconds with an easing. Turn serves
// objects of the world too (a gate's arm on its hinge): it sets the object's local rotation to
// an angle about its local Z axis, from.x to to.x degrees.
//
// PlayForward runs from where it stands towards the end, PlayBackwards towards the start;
// Restart puts it back at the start, stopped. When a play reaches its end and hasCompletion is
// set, onComplete runs. Scaled tweens advance with game time (they stop at time scale 0);
// with ignoreTimeScale they advance with frame time. A group of animations is a plain list
// of Ref<UITween> in the component that plays them.

#include <cstdint>  // tweeny's headers use the fixed-width integers without including it
#include <vector>

#include <tweeny/tweeny.h>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIAction.h"

namespace eng {

enum class TweenAnimation { Move, Scale, Fade, Turn };
enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

class UITween : public Behaviour {
    ENG_COMPONENT(UITween)

public:
    TweenAnimation animation = TweenAnimation::Move;
    glm::vec2 from{0.0f, 0.0f};  // Move: anchored position (canvas units); Scale: local scale;
                                 // Turn: x is the angle (degrees)
    glm::vec2 to{0.0f, 0.0f};
    float fromAlpha = 0.0f;  // Fade: 0..1
    float toAlpha = 1.0f;
    float duration = 0.3f;  // s
    Easing easing = Easing::OutQuad;
    bool ignoreTimeScale = false;
    bool hasCompletion = false;
    std::vector<UIAction> onComplete;

    ~UITween() override;  // leaves the playing list

    void Restart();
    void PlayForward();
    void PlayBackwards();

    bool isPlaying() const { return direction_ != 0; }
    // The last play reached its end (cleared by the next play or Restart).
    bool isComplete() const { return complete_; }
    float progress() const { return tween_.progress(); }  // 0 at the start, 1 at the end

    // TweenSystem's step: `scaled` and `unscaled` seconds of this frame.
    void Advance(float scaled, float unscaled);
    void Start() override;

    // Every playing tween, in the order they started.
    static const std::vector<UITween*>& Playing();
    static void RemoveStopped();

    static void Reflect(TypeBuilder<UITween>& t);

private:
    void Play(int direction);
    void Apply();
    void Finish();

    tweeny::tween<float> tween_ = tweeny::from(0.0f).to(1.0f).during(1000);
    int direction_ = 0;  // +1 forward, -1 backwards, 0 stopped
    bool complete_ = false;
};

}  // namespace eng
