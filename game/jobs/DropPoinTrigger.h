#pragma once
// DropPoinTrigger: the drop point made at acceptance. When the truck stops inside it (the
// wheel count rule, StopZone.h) the delivery goes to NewDropPoint, the job ends and the drop
// point removes its minimap icon at once and itself at the end of the frame.
// On an offroad course it completes the level instead.
//
// What a prefab binds: instance (the minimap icon, optional).

#include "engine/core/Ref.h"
#include "engine/services/MapItem.h"
#include "game/jobs/StopZone.h"

namespace game {

class DropPoinTrigger : public StopZone {
    ENG_COMPONENT(DropPoinTrigger)

public:
    eng::Ref<eng::MapItem> instance;  // the drop point's minimap icon

    static void Reflect(eng::TypeBuilder<DropPoinTrigger>& t);

protected:
    void Fire() override;

private:
    bool fired_ = false;  // destruction waits for the end of the frame: deliver once
};

}  // namespace game
