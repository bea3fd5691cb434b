#pragma once
// TotalTImeBonus: the completion page's figure of the time bonus.

#include "game/jobs/SettlementFigure.h"

namespace game {

class TotalTImeBonus : public SettlementFigure {
    ENG_COMPONENT(TotalTImeBonus)

public:
    TotalTImeBonus() : SettlementFigure("$", Digits::Whole) {}

    static void Reflect(eng::TypeBuilder<TotalTImeBonus>& t) { ReflectFigure(t); }
};

}  // namespace game
