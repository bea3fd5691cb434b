/*
 * Builds the headless engine each fuzz input runs on, over process-wide state that PrepareGame
 * sets once. The engine and Prefs both hold a raw pointer to the run's store, so the store is made
 * first and outlives the engine. A failed set-up aborts the process instead of passing for a
 * result of the input.
 */
#include "tests/fuzz/FuzzGame.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/app/EngineSetup.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/GameTypes.h"

namespace fuzz {
namespace {

const char* const kContent = CARGOHAUL_CONTENT_DIR;

[[noreturn]] void SetupFailed(const std::string& error) {
    std::cerr << "fuzz set-up: " << error << '\n';
    std::abort();
}

}  // namespace

void PrepareGame() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // Millions of runs each log their complaints about the input; that is the point, not news.
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    // Static because Settings::Use keeps its address for the later runs.
    static eng::SettingsTable settings;
    std::string error;
    if (!settings.Load(std::string(kContent) + "/settings.json", error)) SetupFailed(error);
    eng::Settings::Use(&settings);
    eng::Reachability::SetMode(eng::ReachabilityMode::Off);
    eng::TypeRegistry& registry = eng::TypeRegistry::Get();
    eng::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
}

GameRun::GameRun() : store_(eng::PrefsStore::InMemory()) {
    PrepareGame();
    eng::Prefs::Use(store_.get());
    std::string error;
    engine_ = eng::Engine::Create({kContent, true, store_.get(), {}}, error);
    if (!engine_) SetupFailed(error);
}

GameRun::~GameRun() {
    // Engine first, while Prefs still points at a live store.
    engine_.reset();
    eng::Prefs::Use(nullptr);
}

}  // namespace fuzz
