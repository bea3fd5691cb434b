/*
 * Runs UI animations as a progress between 0 and 1 that is eased and then written to the object's
 * components. Play puts a tween in a shared list; a driver calls Advance on the entries, which
 * steps the progress, applies the value and calls Finish at the end. Stopping only clears the
 * direction, and the entry stays listed until RemoveStopped sweeps it out.
 */
#include "engine/tween/UITween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

template <class V>
constexpr void (UITween::*kReadOnly)(V) = nullptr;  // a property without a setter

// The list is a function-local static, so it is built on first use and does not depend on the
// order in which other statics are initialised.
std::vector<UITween*>& PlayingList() {
    static std::vector<UITween*> list;
    return list;
}

// The eased value of a linear progress, through tweeny's easings.
float Ease(Easing easing, float t) {
    using E = tweeny::easing;
    // The Back and Elastic curves leave the range 0 to 1 on the way, so the mixes in Apply can
    // briefly go past from or to.
    switch (easing) {
        case Easing::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Easing::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Easing::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Easing::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Easing::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Easing::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Easing::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Easing::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Easing::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Easing::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Easing::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Easing::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Easing::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Easing::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Easing::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
    }
    // Reached only when the value is none of the enumerators; the progress then passes through
    // uneased.
    return t;
}

}  // namespace

UITween::~UITween() {
    // The list holds plain pointers, so a destroyed tween must take itself out or the list would
    // keep a dangling one.
    std::erase(PlayingList(), this);
}

const std::vector<UITween*>& UITween::Playing() {
    return PlayingList();
}

void UITween::RemoveStopped() {
    std::erase_if(PlayingList(), [](const UITween* t) { return !t->isPlaying(); });
}

void UITween::Restart() {
    direction_ = 0;
    complete_ = false;
    // Seeking only moves the progress; Apply is what puts the start value on the object at once.
    // onComplete does not run here.
    tween_.seek(0.0f, true);
    Apply();
}

void UITween::PlayForward() {
    Play(+1);
}
void UITween::PlayBackwards() {
    Play(-1);
}

void UITween::Play(int direction) {
    if (direction_ == 0) PlayingList().push_back(this);
    direction_ = direction;
    complete_ = false;
}

void UITween::Advance(float scaled, float unscaled) {
    // A stopped tween can still be listed, for instance when an earlier tween's action restarted
    // it in this pass. An inactive one keeps its direction and progress and carries on once it is
    // active again.
    if (!isPlaying() || !isActiveAndEnabled()) return;
    const float dt = ignoreTimeScale ? unscaled : scaled;
    // A zero duration reaches its end in the first step.
    const float step = duration > 0.0f ? dt / duration : 1.0f;
    // The float step is a fraction of the whole run: 0.1 s of a 0.5 s duration adds 0.2, or takes
    // 0.2 away when playing backwards.
    tween_.step(step * static_cast<float>(direction_), true);
    Apply();
    const float end = direction_ > 0 ? 1.0f : 0.0f;
    // Exact comparison works because tweeny clamps the progress to 0 and 1, so an overshooting
    // step lands precisely on the end.
    if (tween_.progress() == end) Finish();
}

void UITween::Finish() {
    // Both flags are set before the actions run, so an action sees this tween as stopped and
    // complete.
    direction_ = 0;
    complete_ = true;
    if (hasCompletion) RunActions(onComplete, *this, "onComplete");
}

void UITween::Apply() {
    const float e = Ease(easing, tween_.progress());
    switch (animation) {
        case TweenAnimation::Move:
            if (auto* rt = GetComponent<RectTransform>())
                rt->anchoredPosition = glm::mix(from, to, e);
            return;
        case TweenAnimation::Scale:
            if (auto* rt = GetComponent<RectTransform>()) rt->SetLocalScale(glm::mix(from, to, e));
            return;
        case TweenAnimation::Fade: {
            const float alpha = glm::mix(fromAlpha, toAlpha, e);
            // A CanvasGroup takes the fade alone; Image and Text are touched only without one, and
            // then both get the same alpha.
            if (auto* group = GetComponent<CanvasGroup>()) {
                group->alpha = alpha;
                return;
            }
            if (auto* image = GetComponent<Image>()) image->color.a = alpha;
            if (auto* text = GetComponent<Text>()) text->color.a = alpha;
            return;
        }
        case TweenAnimation::Turn:
            // All three angles are written, so any local turn about X or Y is set to zero.
            transform()->SetLocalEulerAngles({0.0f, 0.0f, glm::mix(from.x, to.x, e)});
            return;
    }
}

void UITween::Start() {
    if (hasCompletion) CheckActions(onComplete, *this, "onComplete");
}

void UITween::Reflect(TypeBuilder<UITween>& t) {
    t.Field("animation", &UITween::animation)
        .Field("from", &UITween::from)
        .Field("to", &UITween::to)
        .Field("fromAlpha", &UITween::fromAlpha)
        .Field("toAlpha", &UITween::toAlpha)
        .Field("duration", &UITween::duration)
        .Field("easing", &UITween::easing)
        .Field("ignoreTimeScale", &UITween::ignoreTimeScale)
        .Field("hasCompletion", &UITween::hasCompletion)
        .Field("onComplete", &UITween::onComplete)
        .Property<float>("progress", &UITween::progress, kReadOnly<float>)
        .Property<bool>("isPlaying", &UITween::isPlaying, kReadOnly<bool>)
        .Property<bool>("isComplete", &UITween::isComplete, kReadOnly<bool>)
        .Action("Restart", &UITween::Restart)
        .Action("PlayForward", &UITween::PlayForward)
        .Action("PlayBackwards", &UITween::PlayBackwards);
}

}  // namespace eng
