#include "game/vehicle/TrailerManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void TrailerManager::GetTrailer(int num) {
    CurrentTrailer = num;
    TrailerActive();
}

void TrailerManager::TrailerActive() {}

void TrailerManager::TrailerOn() {
    Trailer->SetActive(true);
}

void TrailerManager::TrailerOff() {
    Trailer->SetActive(false);
}

void TrailerManager::ResetTrailerTransform() {
    Trailer->transform()->SetRotation(TrailerReset->rotation());
}

void TrailerManager::Reflect(eng::TypeBuilder<TrailerManager>& t) {
    t.Field("CurrentTrailer", &TrailerManager::CurrentTrailer)
        .Field("Trailer", &TrailerManager::Trailer)
        .Field("TrailerReset", &TrailerManager::TrailerReset)
        .Field("PlayerLoader", &TrailerManager::PlayerLoader)
        .Action("GetTrailer", &TrailerManager::GetTrailer)
        .Action("TrailerActive", &TrailerManager::TrailerActive)
        .Action("TrailerOn", &TrailerManager::TrailerOn)
        .Action("TrailerOff", &TrailerManager::TrailerOff)
        .Action("ResetTrailerTransform", &TrailerManager::ResetTrailerTransform);
}

}  // namespace game
