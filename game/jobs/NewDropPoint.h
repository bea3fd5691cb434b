#pragma once
// NewDropPoint: the completion manager of a delivery, on the drop point object made when a job
// is accepted. The scene's one instance is reached through `instance`; the delivery and the
// settlement are filled in with the job flow.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class NewDropPoint : public eng::Behaviour {
    ENG_COMPONENT(NewDropPoint)

public:
    static eng::Ref<NewDropPoint> instance;

    void Awake() override;

    static void Reflect(eng::TypeBuilder<NewDropPoint>& t);
};

}  // namespace game
