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

    DropPoinTrigger() { ++alive_; }
    ~DropPoinTrigger() override { --alive_; }
    DropPoinTrigger(const DropPoinTrigger&) = delete;
    DropPoinTrigger& operator=(const DropPoinTrigger&) = delete;

    // The first active drop point, as FindObjectOfType finds it; while there is only one, the
    // one found last time without searching the scene again (the minimap asks every 0.1 s).
    static DropPoinTrigger* Active();

    static void Reflect(eng::TypeBuilder<DropPoinTrigger>& t);

protected:
    void Fire() override;

private:
    static inline int alive_ = 0;  // made and not yet freed
    bool fired_ = false;  // destruction waits for the end of the frame: deliver once
};

}  // namespace game
