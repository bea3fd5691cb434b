#include "game/core/AchievementsService.h"

#include "engine/services/LocalAchievements.h"

namespace game {

namespace {

// The game's achievements, by the names it reports them under, in the overlay's order.
std::vector<eng::LocalAchievements::Achievement> GameAchievements() {
    return {
        {"achievement_delivery_agent", "Delivery Agent", "Take your first cargo job"},
        {"achievement_dropship", "Dropship", "Deliver a second cargo"},
        {"achievement_twin_cargo", "Twin Cargo", "Deliver three cargos"},
        {"achievement_terrific_transporter", "Terrific Transporter", "Deliver five cargos"},
        {"achievement_cargo_carrier", "Cargo Carrier", "Deliver in all four towns"},
        {"achievement_secured", "Secured", "Deliver four cargos without a scratch"},
        {"achievement_whizz", "Whizz", "Get caught above 100 km/h"},
        {"achievement_expert_trucker", "Expert Trucker", "Drive at 100 km/h during a job"},
        {"achievement_richling", "Richling", "Have $ 5000"},
        {"achievement_kaching", "Ka-ching", "Have $ 10000"},
        {"achievement_big_shot", "Big Shot", "Buy your first truck"},
    };
}

AchievementsService* current = nullptr;

AchievementsService& Local() {
    static LocalAchievementsService local;
    return local;
}

}  // namespace

AchievementsService& AchievementsService::Current() {
    return current ? *current : Local();
}

void AchievementsService::Use(AchievementsService* service) {
    current = service;
}

LocalAchievementsService::LocalAchievementsService() {
    eng::LocalAchievements::SetCatalogue(GameAchievements());
}

bool LocalAchievementsService::IsSignedIn() const {
    return eng::LocalAchievements::IsSignedIn();
}

std::string LocalAchievementsService::UserName() const {
    return eng::LocalAchievements::UserName();
}

void LocalAchievementsService::SignIn(std::function<void(bool signedIn)> done) {
    eng::LocalAchievements::SignIn(std::move(done));
}

void LocalAchievementsService::ReportProgress(const std::string& achievement, double percent,
                                              std::function<void(bool reported)> done) {
    eng::LocalAchievements::ReportProgress(achievement, percent, std::move(done));
}

void LocalAchievementsService::ShowAchievementsUI() {
    eng::LocalAchievements::ShowScreen();
}

}  // namespace game
