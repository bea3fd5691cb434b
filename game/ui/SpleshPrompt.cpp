/*
 * Shows the splash panel at Start unless `startup` is already set, and hides it again in Update,
 * with the saved key reading 1 from that dismissal until the prompt is destroyed.
 */
#include "game/ui/SpleshPrompt.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace game {

namespace {
constexpr const char* kSplashKey = "Splashads";
}

void SpleshPrompt::Start() {
    eng::Log::Info(eng::Str("Splash:", eng::Prefs::GetInt(kSplashKey)));
    splashScreen->SetActive(!startup);
}

void SpleshPrompt::Update() {
    if (timer >= 0.0f) timer -= eng::Time::deltaTime();
    if (timer <= 0.0f && !startup) {
        timer = 0.0f;
        Dismiss();
    }
    // Whatever the timer says, the first frame closes the splash for the rest of the run.
    Dismiss();
}

// Runs on every Update, so the panel stays hidden and the key is written as 1 again each frame;
// splashScreen is used unchecked and must be bound.
void SpleshPrompt::Dismiss() {
    splashScreen->SetActive(false);
    startup = true;
    eng::Prefs::SetInt(kSplashKey, 1);
}

void SpleshPrompt::OnDestroy() {
    eng::Prefs::SetInt(kSplashKey, 0);
}

void SpleshPrompt::Nothanks() {
    startup = true;
}

void SpleshPrompt::Yes_sure() {
    startup = true;
}

void SpleshPrompt::Reflect(eng::TypeBuilder<SpleshPrompt>& t) {
    t.Field("splashScreen", &SpleshPrompt::splashScreen)
        .Field("timer", &SpleshPrompt::timer)
        .Action("Nothanks", &SpleshPrompt::Nothanks)
        .Action("Yes_sure", &SpleshPrompt::Yes_sure);
}

}  // namespace game
