/*
 * Takes the text component on its own object and seeds the stored player level when it is created.
 */
#include "game/jobs/ExperiencePts.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace game {

void ExperiencePts::Awake() {
    _thistext = GetComponent<eng::Text>();
    // Written only when the key is absent, so a level already stored is kept.
    if (!eng::Prefs::HasKey("curLvl")) eng::Prefs::SetInt("curLvl", 0);
}

void ExperiencePts::Reflect(eng::TypeBuilder<ExperiencePts>& t) {
    t.Field("_startCounter", &ExperiencePts::_startCounter)
        .Field("_rewards", &ExperiencePts::_rewards)
        .Field("_earnedRewards", &ExperiencePts::_earnedRewards)
        .Field("_thistext", &ExperiencePts::_thistext);
}

}  // namespace game
