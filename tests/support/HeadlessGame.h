#pragma once
// A scene of the game's content through the whole headless engine set-up with the game's types,
// on an empty store; time runs at 60 frames a second. SetUp makes the engine and empties the
// store; a test's own SetUp then sets what it needs saved and loads its scene:
//
//     void SetUp() override {
//         HeadlessGameTest::SetUp();
//         eng::Prefs::SetInt("Preview", 0);
//         ASSERT_NO_FATAL_FAILURE(LoadScene("PlayOne"));
//     }

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "tests/support/RegisteredTypes.h"

namespace game::test {

class HeadlessGameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        RegisterEveryTypeOnce();
        std::string error;
        engine = eng::Engine::Create({.contentDir = CARGOHAUL_CONTENT_DIR}, error);
        ASSERT_TRUE(engine) << error;
        eng::Prefs::DeleteAll();
    }
    void TearDown() override { eng::Prefs::DeleteAll(); }

    void LoadScene(const char* name) {
        std::vector<std::string> errors;
        ASSERT_TRUE(world().scenes().LoadNow(name, errors)) << (errors.empty() ? "" : errors[0]);
    }
    eng::World& world() { return engine->world(); }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i) world().Frame(kFrame);
    }
    // Runs frames until `done` holds, for `limit` seconds at the most; gives whether it held.
    template <class Done>
    bool RunUntil(Done done, float limit) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            world().Frame(kFrame);
        }
        return done();
    }
};

}  // namespace game::test
