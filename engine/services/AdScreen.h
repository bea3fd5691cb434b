#pragma once
// AdScreen: the placeholder network's full-screen ad panel (see PlaceholderAds). It builds its
// own canvas, drawn above every other, on an object kept across scenes: a veil that takes
// every touch, a card with the ad's kind and unit, a countdown with a bar, and a close button
// (Return, Space or a gamepad's South button close it too, once it may be closed). While it
// shows it takes the back key from the game (InputSystem::TakeBackKey).
//
//   AdScreen/Panel/Card/Close      the close button ("press AdScreen/Panel/Card/Close")

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;
class GameObject;
class Text;
class Image;
class Button;

class AdScreen : public Behaviour {
    ENG_COMPONENT(AdScreen)

public:
    enum class Kind { Interstitial, Rewarded };

    bool showing = false;
    bool rewarded = false;    // the current ad is a rewarded video
    float secondsLeft = 0.0f;
    int rewardsGranted = 0;   // over the panel's life: what tests and scripts read

    // Makes the panel's object tree (once) and returns its component.
    static AdScreen* Create();

    void Show(Kind kind, const std::string& unit, float seconds, std::function<void()> onRewarded);
    // The close button: ends an interstitial once its countdown is over; ends a rewarded
    // video at any time, without its reward.
    void Close();
    bool closable() const;

    void Update() override;

    static void Reflect(TypeBuilder<AdScreen>& t);

private:
    void Build();
    void Refresh();
    void Finish();

    Ref<GameObject> panel_;
    Ref<Text> title_;
    Ref<Text> unitText_;
    Ref<Text> countdown_;
    Ref<Image> bar_;
    Ref<Button> close_;
    Ref<Text> closeLabel_;
    float duration_ = 1.0f;
    std::function<void()> onRewarded_;
};

}  // namespace eng
