/*
 * Each LateUpdate feeds ClipNum to the animator and then refills it from the hub's selected truck,
 * so a newly selected truck reaches the camera rig one update later, while the trigger reports a
 * truck's touch to the UIAnimation instance.
 */
#include "game/ui/SinglePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Animator.h"
#include "game/core/PlayManager.h"
#include "game/ui/UIAnimation.h"

namespace game {

void SinglePlayer::GarageCamera() {
    if (eng::Animator* rig = animator.get()) rig->SetInteger(ControllerName, ClipNum);
    // With the flag off, ClipNum keeps the value set by the scene or by GarageCamera(num).
    if (!UseOffroadCameraTransition) return;
    if (const PlayManager* hub = PlayManager::instance.get()) ClipNum = hub->CurrentTruck;
}

void SinglePlayer::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("mainTruck")) return;
    if (UIAnimation* ui = UIAnimation::instance.get()) ui->WorkerPageOpen(true);
}

void SinglePlayer::Reflect(eng::TypeBuilder<SinglePlayer>& t) {
    t.Field("animator", &SinglePlayer::animator)
        .Field("ControllerName", &SinglePlayer::ControllerName)
        .Field("UseOffroadCameraTransition", &SinglePlayer::UseOffroadCameraTransition)
        .Field("ClipNum", &SinglePlayer::ClipNum)
        .Action("GarageCamera", static_cast<void (SinglePlayer::*)(int)>(&SinglePlayer::GarageCamera));
}

}  // namespace game
