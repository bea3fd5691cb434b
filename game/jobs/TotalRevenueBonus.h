#pragma once
// TotalRevenueBonus: the completion page's figure of the total revenue.

#include "game/jobs/SettlementFigure.h"

namespace game {

class TotalRevenueBonus : public SettlementFigure {
    ENG_COMPONENT(TotalRevenueBonus)

public:
    static void Reflect(eng::TypeBuilder<TotalRevenueBonus>& t) { ReflectFigure(t); }
};

}  // namespace game
