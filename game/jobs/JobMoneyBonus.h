#pragma once
// JobMoneyBonus: the completion page's figure of the job fee.

#include "game/jobs/SettlementFigure.h"

namespace game {

class JobMoneyBonus : public SettlementFigure {
    ENG_COMPONENT(JobMoneyBonus)

public:
    JobMoneyBonus() : SettlementFigure("$", Digits::General) {}

    static void Reflect(eng::TypeBuilder<JobMoneyBonus>& t) { ReflectFigure(t); }
};

}  // namespace game
