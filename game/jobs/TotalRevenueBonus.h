#pragma once
// TotalRevenueBonus: the completion page's figure of the total revenue; it counts up at
// 9000 dollars a second.

#include "game/jobs/SettlementFigure.h"

namespace game {

class TotalRevenueBonus : public SettlementFigure {
    ENG_COMPONENT(TotalRevenueBonus)

public:
    TotalRevenueBonus() : SettlementFigure("$", Digits::Whole, 9000.0f) {}

    static void Reflect(eng::TypeBuilder<TotalRevenueBonus>& t) { ReflectFigure(t); }
};

}  // namespace game
