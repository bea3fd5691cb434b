/*
 * Polls the driving screen and the truck's speed each frame to open the controls card once and
 * close it again. The veil doubles as the mark of how the card was opened: Show raises both, the
 * automatic opening only the card, and Update closes only a card without veil.
 */
#include "game/ui/ControlsHelp.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {
constexpr const char* kSeenKey = "ControlsHelpSeen";
}  // namespace

void ControlsHelp::Show() {
    SetShown(Panel, true);
    SetShown(Veil, true);
}

void ControlsHelp::Hide() {
    SetShown(Panel, false);
    SetShown(Veil, false);
}

void ControlsHelp::Update() {
    const PlayManager* hub = PlayManager::instance.get();
    if (!hub) return;
    if (!firstShowChecked_ && hub->PlayPanel && hub->PlayPanel->activeInHierarchy()) {
        firstShowChecked_ = true;
        if (!eng::Prefs::HasKey(kSeenKey)) {
            // Saved before the card appears, so even a card closed at once counts as seen.
            eng::Prefs::SetInt(kSeenKey, 1);
            SetShown(Panel, true);
        }
    }
    if (IsShown(Panel) && !IsShown(Veil) && hub->speed > closeAtSpeed) Hide();
}

void ControlsHelp::Reflect(eng::TypeBuilder<ControlsHelp>& t) {
    t.Field("Panel", &ControlsHelp::Panel)
        .Field("Veil", &ControlsHelp::Veil)
        .Field("closeAtSpeed", &ControlsHelp::closeAtSpeed)
        .Action("Show", &ControlsHelp::Show)
        .Action("Hide", &ControlsHelp::Hide);
}

}  // namespace game
