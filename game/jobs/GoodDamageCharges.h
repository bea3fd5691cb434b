#pragma once
// GoodDamageCharges: the completion page's figure of the goods damage charge.

#include "game/jobs/SettlementFigure.h"

namespace game {

class GoodDamageCharges : public SettlementFigure {
    ENG_COMPONENT(GoodDamageCharges)

public:
    GoodDamageCharges() : SettlementFigure("- $", Digits::General) {}

    static void Reflect(eng::TypeBuilder<GoodDamageCharges>& t) { ReflectFigure(t); }
};

}  // namespace game
