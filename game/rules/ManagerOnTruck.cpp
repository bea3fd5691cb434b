#include "game/rules/ManagerOnTruck.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void ManagerOnTruck::Damage() {}

void ManagerOnTruck::Reflect(eng::TypeBuilder<ManagerOnTruck>& t) {
    t.Field("InView", &ManagerOnTruck::InView)
        .Field("MirrorObject", &ManagerOnTruck::MirrorObject)
        .Field("Driver", &ManagerOnTruck::Driver)
        .Action("Damage", &ManagerOnTruck::Damage);
}

}  // namespace game
