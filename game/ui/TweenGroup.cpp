/*
 * Gives the screens their shared building blocks for animations, panels, scene tests and stopping
 * time. The group functions walk a list in order and give each animation the same command. They
 * and the object list in SetActive use entries unchecked, so each entry must be set. SetShown, the
 * Image helpers and SetLabel instead check the reference and do nothing on an unset one.
 */
#include "game/ui/TweenGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/UITween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"

namespace game {

void PlayForward(const TweenGroup& group) {
    for (const auto& tween : group)
        tween->PlayForward();
}

void PlayBackwards(const TweenGroup& group) {
    for (const auto& tween : group)
        tween->PlayBackwards();
}

void Restart(const TweenGroup& group) {
    for (const auto& tween : group)
        tween->Restart();
}

// Restart comes before the direction call, so PlayForward is the last command each animation
// receives.
void RestartForward(const TweenGroup& group) {
    for (const auto& tween : group) {
        tween->Restart();
        tween->PlayForward();
    }
}

void RestartBackwards(const TweenGroup& group) {
    for (const auto& tween : group) {
        tween->Restart();
        tween->PlayBackwards();
    }
}

void SetObjectsActive(const TweenGroup& group, bool active) {
    for (const auto& tween : group)
        SetObjectActive(*tween, active);
}

// The object is switched on before the play call, so the animation does not start on a hidden
// object.
void ShowAndPlayForward(eng::UITween& tween) {
    SetObjectActive(tween, true);
    tween.PlayForward();
}

void ShowAndPlayBackwards(eng::UITween& tween) {
    SetObjectActive(tween, true);
    tween.PlayBackwards();
}

bool HasCompletion(const eng::UITween& tween) {
    return tween.hasCompletion;
}

void SetObjectActive(const eng::UITween& tween, bool active) {
    tween.gameObject()->SetActive(active);
}

void SetActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        object->SetActive(active);
}

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.get()) target->SetActive(shown);
}

bool IsShown(const eng::Ref<eng::GameObject>& object) {
    const eng::GameObject* target = object.get();
    return target && target->activeSelf();
}

namespace {
// Null for an unset reference and for an object without an Image, so both callers treat the two
// cases alike.
eng::Image* ImageOf(const eng::Ref<eng::GameObject>& object) {
    eng::GameObject* target = object.get();
    return target ? target->GetComponent<eng::Image>() : nullptr;
}
}  // namespace

void SetImageShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (eng::Image* image = ImageOf(object)) image->SetEnabled(shown);
}

bool IsImageShown(const eng::Ref<eng::GameObject>& object) {
    const eng::Image* image = ImageOf(object);
    return image && image->enabled();
}

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* target = label.get()) target->text = text;
}

bool InScene(std::string_view name) {
    return eng::SceneManager::GetActiveScene().name == name;
}

bool InMenuScene() {
    return InScene(kSceneHome) || InScene(kSceneGarage);
}

// Only 0 and 1 are ever written: a scale of 0.5 goes to 0 and then to 1, not back to 0.5.
void ToggleTimeScale() {
    eng::Time::SetTimeScale(eng::Time::timeScale() == 0.0f ? 1.0f : 0.0f);
}

}  // namespace game
