// PlayManager: the money balance, the save reset, quitting and the store page.

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/Platform.h"
#include "game/core/PlayManager.h"
#include "game/core/SaturatingSum.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {

constexpr int kStartingMoney = 500;

}  // namespace

void PlayManager::GetGold() {
    if (!eng::Prefs::HasKey("MyMoney")) {
        Gold = kStartingMoney;
        eng::Prefs::SetInt("MyMoney", kStartingMoney);
    }
    Gold = eng::Prefs::GetInt("MyMoney");
    SetLabel(GoldText, std::to_string(Gold));
}

void PlayManager::SetGold() {
    eng::Prefs::SetInt("MyMoney", Gold);
    SetLabel(GoldText, std::to_string(Gold));
}

void PlayManager::GetMoreGold(int money) {
    // Saturating: a reward never wraps the balance round to a negative number.
    Gold = SaturatingSum(Gold, money);
    eng::Prefs::SetInt("MyMoney", Gold);
    GetGold();
}

void PlayManager::ResetSaveData() {
    eng::Prefs::DeleteAll();
    if (debugOn) eng::Log::Info("Data Reset Done");
}

void PlayManager::QuitGame() {
    eng::Prefs::SetInt("ChartBoostOn", 1);
    RequestQuit();
}

void PlayManager::MoreGames(const std::string&) {
    // The store page of this game: the configured prefix and our own package identifier.
    // The button's own address is not used.
    const std::string package = eng::Settings::GetString("packageName");
    if (package.empty()) {
        eng::Log::Warning(
            "PlayManager.MoreGames: the setting \"packageName\" is empty; no store page to open");
        return;
    }
    OpenAddress(eng::Settings::GetString("storeUrlPrefix") + package);
}

}  // namespace game
