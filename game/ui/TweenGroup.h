#pragma once
// Small steps the screen transitions are made of: playing a group of prepared animations,
// showing or hiding their objects and panels, testing the active scene and the time scale.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class UITween;
class Text;
}  // namespace eng

namespace game {

using TweenGroup = std::vector<eng::Ref<eng::UITween>>;

void PlayForward(const TweenGroup& group);
void PlayBackwards(const TweenGroup& group);
void Restart(const TweenGroup& group);
// Each animation restarted from its beginning, then played on.
void RestartForward(const TweenGroup& group);
void RestartBackwards(const TweenGroup& group);
// Shows or hides the object of every animation.
void SetObjectsActive(const TweenGroup& group, bool active);

// Shows the animation's object and plays it forward (or backward).
void ShowAndPlayForward(eng::UITween& tween);
void ShowAndPlayBackwards(eng::UITween& tween);
// The animation's own setting that a completion action is attached (not whether it finished).
bool HasCompletion(const eng::UITween& tween);
void SetObjectActive(const eng::UITween& tween, bool active);

void SetActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active);

// Panels and other screen objects a scene may not have: an unset reference is a panel that
// is not there, so showing or hiding it does nothing and it never counts as shown.
void SetShown(const eng::Ref<eng::GameObject>& object, bool shown);
bool IsShown(const eng::Ref<eng::GameObject>& object);
// Shows or hides the picture (the Image) of such an object; its object's activity stays.
void SetImageShown(const eng::Ref<eng::GameObject>& object, bool shown);
bool IsImageShown(const eng::Ref<eng::GameObject>& object);
// Writes a label the scene may not have.
void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text);

// The active scene's name is `name`.
bool InScene(std::string_view name);
// The menu scenes: "Home", or "garage" which is treated like it.
bool InMenuScene();

// 0 becomes 1, anything else becomes 0.
void ToggleTimeScale();

}  // namespace game
