#pragma once
// ChartBoostOnE: housekeeping keys of a third ad network that nothing else reads. In the
// "garage" scene it resets "ChartBoostOn" to 0 (when absent or 1); RetryChartBoost flips
// "CB2ndcall" between 1 and 0.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ChartBoostOnE : public eng::Behaviour {
    ENG_COMPONENT(ChartBoostOnE)

public:
    void Start() override;
    void RetryChartBoost();

    static void Reflect(eng::TypeBuilder<ChartBoostOnE>& t);
};

}  // namespace game
