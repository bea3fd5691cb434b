/*
 * Runs an ad as a small state machine. Show sets the ad's kind and duration, Update drains the
 * countdown each frame, Refresh copies that state into the widgets, and Finish clears it and hides
 * the panel. An interstitial waits at zero for Close, while a rewarded ad pays out and ends by
 * itself. Show and Refresh write straight to the widgets Build stores, so Build must come first;
 * Create sees to that.
 */
#include "engine/services/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/ScreenParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Above every canvas the game's scenes use.
constexpr int kSortingOrder = 10000;

}  // namespace

AdScreen* AdScreen::Create() {
    auto* screen = OverlayRoot("AdScreen", kSortingOrder)->AddComponent<AdScreen>();
    screen->Build();
    return screen;
}

void AdScreen::Build() {
    GameObject* root = gameObject();
    const OverlayShell shell = BuildOverlayShell(root, 0.94f, {820, 460}, 72);
    panel_ = shell.panel;
    GameObject* card = shell.card;
    title_ = Label(Child(shell.header, "Title", kWholeScreen), "", 30, Color::Black());
    Label(Child(card, "Message", {{0, 0.5f}, {1, 0.5f}, {0, 70}, {-60, 60}}),
          "A word from our sponsors", 34, Color::White());
    unitText_ = Label(Child(card, "Unit", {{0, 0.5f}, {1, 0.5f}, {0, 20}, {-60, 30}}), "", 18,
                      Color{0.6f, 0.68f, 0.78f, 1.0f});

    GameObject* track = Child(card, "Track", {{0, 0.5f}, {1, 0.5f}, {0, -40}, {-120, 16}});
    Fill(track, Color{0.05f, 0.07f, 0.1f, 1.0f});
    GameObject* bar = Child(track, "Bar", kWholeScreen);
    bar_ = Fill(bar, Color{0.25f, 0.64f, 0.3f, 1.0f});
    bar_->imageType = ImageType::Filled;
    bar_->fillMethod = FillMethod::Horizontal;
    countdown_ = Label(Child(card, "Countdown", {{0, 0.5f}, {1, 0.5f}, {0, -80}, {-60, 36}}), "",
                       24, Color::White());

    // The button finds its handler by name: the component "AdScreen" on root and the action
    // "Close" that Reflect registers. Rename them together.
    const LabelledButton close = ActionButton(card, "Close", {{0.5f, 0}, {0.5f, 0}, {0, 56}, {300, 64}},
                                              Color{0.84f, 0.27f, 0.27f, 1.0f},
                                              UIAction{root, "AdScreen", "Close", ""}, "", 24);
    close_ = close.button;
    closeLabel_ = close.label;
}

void AdScreen::Show(Kind kind, const std::string& unit, float seconds,
                    std::function<void()> onRewarded) {
    // As a phone's ad would, the panel takes the back key: nothing under it goes back or pauses.
    if (!showing) Input::Current().TakeBackKey();
    showing = true;
    rewarded = kind == Kind::Rewarded;
    // The floor keeps Refresh from dividing by zero: a request for 0 s or less runs for 0.01 s.
    duration_ = std::max(seconds, 0.01f);
    secondsLeft = duration_;
    onRewarded_ = std::move(onRewarded);
    title_->text = rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    // Unit ids come from the configuration server: shown short, never as a wall of text.
    unitText_->text = unit.empty() ? "" : "placement " + unit.substr(0, 60);
    panel_->SetActive(true);
    Refresh();
}

bool AdScreen::closable() const {
    return showing && (rewarded || secondsLeft <= 0.0f);
}

void AdScreen::Close() {
    // The confirm key reaches this too, so pressing it during an interstitial's countdown does
    // nothing.
    if (!closable()) return;
    onRewarded_ = nullptr;  // a rewarded video closed early grants nothing
    Finish();
}

void AdScreen::Update() {
    if (!showing) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    secondsLeft = std::max(0.0f, secondsLeft - Time::unscaledDeltaTime());
    if (rewarded && secondsLeft <= 0.0f) {
        ++rewardsGranted;
        // The handler is moved out first because Finish clears onRewarded_, and it runs last
        // because it may call Show: a Finish after it would end the new ad.
        std::function<void()> reward = std::move(onRewarded_);
        Finish();
        if (reward) reward();
        return;
    }
    if (OverlayConfirmDown()) {
        Close();
        if (!showing) return;
    }
    Refresh();
}

void AdScreen::Refresh() {
    // Rounded up, so 0.2 s left still reads 1 and 0 appears only when the countdown is over.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    // The bar fills as time passes: 2 s left of 5 gives 1 - 2 / 5 = 0.6.
    bar_->SetFillAmount(1.0f - secondsLeft / duration_);
    close_->interactable = closable();
    if (rewarded) {
        countdown_->text = Str("Reward in ", whole, " s");
        closeLabel_->text = "SKIP (NO REWARD)";
    } else {
        countdown_->text = whole > 0 ? Str("You can close this ad in ", whole, " s") : "";
        closeLabel_->text = "CLOSE";
    }
}

void AdScreen::Finish() {
    // The test pairs this with the single TakeBackKey made when the panel opened.
    if (showing) Input::Current().GiveBackKey();
    showing = false;
    secondsLeft = 0.0f;
    onRewarded_ = nullptr;
    panel_->SetActive(false);
}

void AdScreen::Reflect(TypeBuilder<AdScreen>& t) {
    t.Field("showing", &AdScreen::showing)
        .Field("rewarded", &AdScreen::rewarded)
        .Field("secondsLeft", &AdScreen::secondsLeft)
        .Field("rewardsGranted", &AdScreen::rewardsGranted)
        .Action("Close", &AdScreen::Close);
}

}  // namespace eng
