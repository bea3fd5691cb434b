#pragma once
// Registers the engine's and the game's types once per test binary, for tests that load
// scenes, bind UI actions or name the fields of missing references.

#include "engine/app/EngineSetup.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game::test {

inline void RegisterEveryTypeOnce() {
    static const bool registered = [] {
        eng::RegisterEngineTypes(eng::TypeRegistry::Get());
        RegisterGameTypes(eng::TypeRegistry::Get());
        return true;
    }();
    (void)registered;
}

}  // namespace game::test
