#pragma once
// TrafficViolationCharges: the completion page's figure of the traffic charge.

#include "game/jobs/SettlementFigure.h"

namespace game {

class TrafficViolationCharges : public SettlementFigure {
    ENG_COMPONENT(TrafficViolationCharges)

public:
    TrafficViolationCharges() : SettlementFigure("$", Digits::General) {}

    static void Reflect(eng::TypeBuilder<TrafficViolationCharges>& t) { ReflectFigure(t); }
};

}  // namespace game
