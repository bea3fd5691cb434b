// libFuzzer entry point: a scene or prefab file. The text is checked as the game checks its
// content (against every engine and game type, prefab paths against the game's own prefabs);
// a file that checks out is built into a fresh headless world, which then runs a frame, as a
// scene that loaded would. Seeds: corpus/content/ (the game's scenes and prefabs among them).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const eng::ContentKind kind : {eng::ContentKind::Scene, eng::ContentKind::Prefab}) {
        fuzz::GameRun run;  // also points prefab paths at the game's content folder
        std::vector<std::string> errors;
        const auto file = eng::ParseContent(text, "content/scenes/Fuzz.json", kind, errors);
        if (!file) continue;
        eng::World& world = run.engine().world();
        {
            eng::World::ConstructionScope scope(world);
            eng::BuildContent(*file, world);
        }
        world.Frame(1.0f / 60.0f);
    }
    return 0;
}
