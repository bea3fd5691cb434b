#include "game/core/AchievementsService.h"

namespace game {

namespace {
NotSignedInService standIn;
AchievementsService* current = &standIn;
}  // namespace

AchievementsService& AchievementsService::Current() {
    return *current;
}

void AchievementsService::Use(AchievementsService* service) {
    current = service ? service : &standIn;
}

}  // namespace game
