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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Above every canvas the game's scenes use.
constexpr int kSortingOrder = 10000;

}  // namespace

AdScreen* AdScreen::Create() {
    GameObject* root = GameObject::Create("AdScreen");
    DontDestroyOnLoad(root);
    auto* screen = root->AddComponent<AdScreen>();
    screen->Build();
    return screen;
}

void AdScreen::Build() {
    GameObject* root = gameObject();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;

    GameObject* panel = Child(root, "Panel", kWholeScreen);
    panel_ = panel;
    // The veil is a button without actions: a touch anywhere reaches nothing under the ad.
    Fill(panel, Color{0.02f, 0.03f, 0.05f, 0.94f});
    panel->AddComponent<Button>();

    GameObject* card = Child(panel, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 460}});
    Fill(card, Color{0.12f, 0.16f, 0.22f, 1.0f});
    GameObject* header = Child(card, "Header", {{0, 1}, {1, 1}, {0, -36}, {0, 72}});
    Fill(header, Color{0.95f, 0.63f, 0.03f, 1.0f});
    title_ = Label(Child(header, "Title", kWholeScreen), "", 30, Color::Black());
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

    GameObject* close = Child(card, "Close", {{0.5f, 0}, {0.5f, 0}, {0, 56}, {300, 64}});
    Fill(close, Color{0.84f, 0.27f, 0.27f, 1.0f});
    close_ = close->AddComponent<Button>();
    close_->onClick.push_back(UIAction{root, "AdScreen", "Close", ""});
    closeLabel_ = Label(Child(close, "Label", kWholeScreen), "", 24, Color::White());

    panel->SetActive(false);
}

void AdScreen::Show(Kind kind, const std::string& unit, float seconds,
                    std::function<void()> onRewarded) {
    showing = true;
    rewarded = kind == Kind::Rewarded;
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
    if (!closable()) return;
    onRewarded_ = nullptr;  // a rewarded video closed early grants nothing
    Finish();
}

void AdScreen::Update() {
    if (!showing) return;
    secondsLeft = std::max(0.0f, secondsLeft - Time::unscaledDeltaTime());
    if (rewarded && secondsLeft <= 0.0f) {
        ++rewardsGranted;
        std::function<void()> reward = std::move(onRewarded_);
        Finish();
        if (reward) reward();
        return;
    }
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
        Input::Current().GetPadButtonDown(PadButton::South)) {
        Close();
        if (!showing) return;
    }
    Refresh();
}

void AdScreen::Refresh() {
    const int whole = static_cast<int>(std::ceil(secondsLeft));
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
