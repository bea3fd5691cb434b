/*
 * Routes the game's achievement calls to whichever service is installed, falling back to one
 * backed by eng::LocalAchievements. Current() chooses the target on each call, so a service passed
 * to Use() is seen from the next Current() on. The local service holds no state of its own: its
 * constructor hands over the catalogue and its methods forward to static engine functions.
 */
#include "game/core/AchievementsService.h"

#include "engine/services/LocalAchievements.h"

namespace game {

namespace {

// The game's achievements, by the names it reports them under, in the overlay's order, with
// their badges (painted by tools/texturegen).
std::vector<eng::LocalAchievements::Achievement> GameAchievements() {
    return {
        {"achievement_delivery_agent", "Delivery Agent", "Take your first cargo job", "ui/menu/badge_delivery_agent.png"},
        {"achievement_dropship", "Dropship", "Deliver a second cargo", "ui/menu/badge_dropship.png"},
        {"achievement_twin_cargo", "Twin Cargo", "Deliver three cargos", "ui/menu/badge_twin_cargo.png"},
        {"achievement_terrific_transporter", "Terrific Transporter", "Deliver five cargos", "ui/menu/badge_terrific_transporter.png"},
        {"achievement_cargo_carrier", "Cargo Carrier", "Deliver in all four towns", "ui/menu/badge_cargo_carrier.png"},
        {"achievement_secured", "Secured", "Deliver four cargos without a scratch", "ui/menu/badge_secured.png"},
        {"achievement_whizz", "Whizz", "Get caught above 100 km/h", "ui/menu/badge_whizz.png"},
        {"achievement_expert_trucker", "Expert Trucker", "Drive at 100 km/h during a job", "ui/menu/badge_expert_trucker.png"},
        {"achievement_richling", "Richling", "Have $ 5000", "ui/menu/badge_richling.png"},
        {"achievement_kaching", "Ka-ching", "Have $ 10000", "ui/menu/badge_kaching.png"},
        {"achievement_big_shot", "Big Shot", "Buy your first truck", "ui/menu/badge_big_shot.png"},
    };
}

// Null selects the local service. The pointer is not owned, so an installed service has to stay
// alive until Use() replaces it.
AchievementsService* current = nullptr;

AchievementsService& Local() {
    // Built once, when Current() first finds nothing installed; if a replacement is installed
    // before that, the catalogue is not set from here.
    static LocalAchievementsService local;
    return local;
}

}  // namespace

AchievementsService& AchievementsService::Current() {
    return current ? *current : Local();
}

// References obtained earlier from Current() still point to the previous service.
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

// `percent` is passed on unchanged, so halfway is 50, not 0.5.
void LocalAchievementsService::ReportProgress(const std::string& achievement, double percent,
                                              std::function<void(bool reported)> done) {
    eng::LocalAchievements::ReportProgress(achievement, percent, std::move(done));
}

void LocalAchievementsService::ShowAchievementsUI() {
    eng::LocalAchievements::ShowScreen();
}

}  // namespace game
