/*
 * Moves a shown amount towards its target and writes it to the object's own text: CountTo sets the
 * target and the flag, Update steps through Count while the flag is set, then rewrites the label,
 * counting or not.
 */
#include "game/jobs/SettlementFigure.h"

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenGroup.h"

namespace game {

void SettlementFigure::Start() {
    _thistext = GetComponent<eng::Text>();
}

void SettlementFigure::Update() {
    if (_dbgTest) {
        _rewards = _earnedRewards;
        _dbgTest = false;
        SetLabel(_thistext, Digitised(_rewards));
    }
    if (_startCounter) Count();
    SetLabel(_thistext, Shown(_rewards));
}

void SettlementFigure::Count() {
    if (_rewards < _earnedRewards) {
        if (countRate_ > 0.0f) {
            // The step is cut to whole dollars: 0.0175 s at 9000 a second is 157.5, so 157 is
            // added.
            _rewards += static_cast<float>(static_cast<int>(eng::Time::deltaTime() * countRate_));
        } else {
            _rewards = _earnedRewards;
        }
    } else {
        _rewards = _earnedRewards;
        _startCounter = false;
    }
}

void SettlementFigure::CountTo(float target) {
    _earnedRewards = target;
    _startCounter = true;
}

std::string SettlementFigure::Digitised(float value) const {
    return digits_ == Digits::Whole ? eng::WholeNumberText(value) : eng::NumberText(value);
}

std::string SettlementFigure::Shown(float value) const {
    return prefix_ + Digitised(value);
}

}  // namespace game
