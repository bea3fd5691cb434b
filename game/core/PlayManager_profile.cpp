// PlayManager: the player's name from the achievements service, the profile header, the
// volume sliders and the achievements reported from the hub.

#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementsService.h"
#include "game/core/PlayManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {

constexpr const char* kGuestName = "Guest";
constexpr double kUnlocked = 100.0;

// The balances at which the two money achievements are earned.
constexpr int kRichlingGold = 5000;
constexpr int kKachingGold = 10000;

}  // namespace

// ---- Name and profile header

void PlayManager::SignInPlayer() {
    AchievementsService& service = AchievementsService::Current();
    if (service.IsSignedIn()) {
        ShowSignedInName(service);
        return;
    }
    eng::Ref<PlayManager> self = this;
    service.SignIn([self](bool signedIn) {
        PlayManager* manager = self.get();
        if (!manager) return;  // the scene changed before the service answered
        if (signedIn)
            manager->ShowSignedInName(AchievementsService::Current());
        else
            manager->ShowStoredNameOrGuest();
    });
}

void PlayManager::ShowName(const std::string& name) {
    PlayerName = name;
    SetLabel(PlayerNameText, name);
}

void PlayManager::ShowSignedInName(const AchievementsService& service) {
    eng::Prefs::SetString("name", service.UserName());
    ShowName(eng::Prefs::GetString("name"));
}

void PlayManager::ShowStoredNameOrGuest() {
    const std::string stored = eng::Prefs::GetString("name");
    ShowName(stored.empty() ? kGuestName : stored);
}

void PlayManager::GetPlayerProfile() {
    // Nothing stores "PlayerName", so this shows "Guest" until the sign-in step names the player.
    ShowName(eng::Prefs::HasKey("PlayerName") ? eng::Prefs::GetString("PlayerName") : kGuestName);
    GetGold();
}

void PlayManager::AchivementCheck() {
    AchievementsService& service = AchievementsService::Current();
    if (service.IsSignedIn())
        ShowSignedInName(service);
    else
        ShowStoredNameOrGuest();

    // The player's truck carries the sounds; without one, whichever the scene has.
    SoundManager* sounds = playerIns ? playerIns->GetComponentInChildren<SoundManager>(true)
                                     : eng::FindObjectOfType<SoundManager>();
    if (sounds) sounds->ApplyVolumes(SliderVolumes());
}

void PlayManager::showMyAchievement() {
    AchievementsService& service = AchievementsService::Current();
    if (service.IsSignedIn()) {
        service.ShowAchievementsUI();
        return;
    }
    eng::Ref<PlayManager> self = this;
    service.SignIn([self](bool signedIn) {
        AchievementsService& now = AchievementsService::Current();
        if (signedIn) {
            now.ShowAchievementsUI();
            eng::Prefs::SetString("name", now.UserName());
        }
        // An empty stored name is a guest's: the header says "Guest" rather than nothing.
        if (PlayManager* manager = self.get()) manager->ShowStoredNameOrGuest();
    });
}

void PlayManager::downloadImg() {
    if (AchievementsService::Current().IsSignedIn()) return;
    if (eng::Image* picture = PlayerImage.get()) picture->sprite = PlayerGuestImage;
}

SoundVolumes PlayManager::SliderVolumes() {
    // A scene without a slider plays that sound at full volume.
    SoundVolumes volumes;
    PlayManager* manager = instance.get();
    if (!manager) return volumes;
    if (const eng::Slider* effects = manager->EffectSlider.get()) volumes.effects = effects->value();
    if (const eng::Slider* music = manager->MusicSlider.get()) volumes.music = music->value();
    return volumes;
}

// ---- Achievements

bool PlayManager::AchievementRecorded(const char* flag) {
    return eng::Prefs::HasKey(flag) && eng::Prefs::GetInt(flag) != 0;
}

void PlayManager::ReportAchievement(const char* achievement, const char* flag) {
    // The flag is set whatever the service answers, so a failed report is not made again.
    AchievementsService::Current().ReportProgress(
        achievement, kUnlocked, [key = std::string(flag)](bool) { eng::Prefs::SetInt(key, 1); });
}

// Made whether or not the player is signed in.
void PlayManager::CheckMoneyAchievements() {
    if (Gold >= kRichlingGold && !AchievementRecorded("cash1"))
        ReportAchievement("achievement_richling", "cash1");
    if (Gold >= kKachingGold && !AchievementRecorded("cash2"))
        ReportAchievement("achievement_kaching", "cash2");
}

}  // namespace game
