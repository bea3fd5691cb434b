#pragma once
// DistanceBonus: the completion page's figure of the distance bonus.

#include "game/jobs/SettlementFigure.h"

namespace game {

class DistanceBonus : public SettlementFigure {
    ENG_COMPONENT(DistanceBonus)

public:
    DistanceBonus() : SettlementFigure("$", Digits::General) {}

    static void Reflect(eng::TypeBuilder<DistanceBonus>& t) { ReflectFigure(t); }
};

}  // namespace game
