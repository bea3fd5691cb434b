/*
 * Keeps two integer flags in the stored preferences, one reset at start and one toggled on
 * request.
 */
#include "game/ads/ChartBoostOnE.h"

#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace game {

namespace {
constexpr const char* kOnKey = "ChartBoostOn";
constexpr const char* kSecondCallKey = "CB2ndcall";
}  // namespace

void ChartBoostOnE::Start() {
    if (eng::SceneManager::GetActiveScene().name != "garage") return;
    // A stored value other than 1 is left alone.
    if (!eng::Prefs::HasKey(kOnKey) || eng::Prefs::GetInt(kOnKey) == 1) eng::Prefs::SetInt(kOnKey, 0);
}

// An absent key is first written as 0, so successive calls from a fresh store leave 0, 1, 0, 1.
void ChartBoostOnE::RetryChartBoost() {
    if (eng::Prefs::HasKey(kSecondCallKey) && eng::Prefs::GetInt(kSecondCallKey) != 1) {
        eng::Prefs::SetInt(kSecondCallKey, 1);
        return;
    }
    eng::Prefs::SetInt(kSecondCallKey, 0);
}

void ChartBoostOnE::Reflect(eng::TypeBuilder<ChartBoostOnE>& t) {
    t.Action("RetryChartBoost", &ChartBoostOnE::RetryChartBoost);
}

}  // namespace game
