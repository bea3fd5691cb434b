/*
 * Creates engines on the fixture content and checks that saved values reach the disk, that scenes
 * load by index or by name, and that a folder without a build list is refused with a message. The
 * fixture class makes a fresh save folder and registers the engine's types before a test body
 * runs. A test that needs saving opens a store on that folder and lends it to the engine through
 * the options.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/app/EngineSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtureContent = fs::path(CARGOHAUL_TEST_DATA_DIR) / "../scripts/fixture/content";

class EngineSetupTest : public ::testing::Test {
protected:
    EngineSetupTest() {
        // mkdtemp replaces the X's in the buffer it is given, so the path must be a writable
        // string, and saveDir is taken from it afterwards.
        std::string dir = (fs::temp_directory_path() / "engine-setup-XXXXXX").string();
        EXPECT_TRUE(::mkdtemp(dir.data()));
        saveDir = dir;
        RegisterEngineTypes(TypeRegistry::Get());
    }
    ~EngineSetupTest() override { fs::remove_all(saveDir); }
    fs::path saveDir;
};

TEST_F(EngineSetupTest, WritesReachTheFileAtTheEndOfTheFrame) {
    PrefsStore::OpenResult opened = PrefsStore::Open(saveDir);
    ASSERT_TRUE(opened.store) << opened.error;
    EngineOptions options;
    options.contentDir = kFixtureContent;
    // The engine gets a bare pointer while `opened` keeps the store; declared earlier, it is
    // destroyed after the engine.
    options.store = opened.store.get();
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Create(options, error);
    ASSERT_TRUE(engine) << error;

    opened.store->SetInt("MyMoney", 2200);
    engine->world().Frame(1.0f / 60.0f);
    EXPECT_EQ(opened.store->PendingCount(), 0u);
    // Another reader of the file sees the write while the game is still running (a second
    // store on the folder is refused: the game holds it).
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2((saveDir / "prefs.db").c_str(), &reader, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    // Stays 0 if the query fails or finds no row, so the check below fails in those cases too.
    int money = 0;
    sqlite3_exec(
        reader, "SELECT value FROM prefs WHERE key = 'MyMoney'",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            // A value other than 0 would make sqlite3_exec stop with an error.
            return 0;
        },
        &money, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(money, 2200);
}

TEST_F(EngineSetupTest, ScenesComeFromTheContentFolderByNameOrIndex) {
    EngineOptions options;
    options.contentDir = kFixtureContent;
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Create(options, error);
    ASSERT_TRUE(engine) << error;
    std::vector<std::string> errors;
    // The text "1" is taken as a place in the build list, counted from 0, and gives Field.
    ASSERT_TRUE(engine->world().scenes().LoadNow("1", errors));
    EXPECT_EQ(engine->world().scenes().activeScene().name, "Field");
    ASSERT_TRUE(engine->world().scenes().LoadNow("Depot", errors));
    EXPECT_NE(engine->world().FindByPath("Yard/Gate/Lamp"), nullptr);
}

TEST_F(EngineSetupTest, AMissingBuildListIsNamed) {
    EngineOptions options;
    options.contentDir = saveDir;  // no build.json there
    std::string error;
    EXPECT_FALSE(Engine::Create(options, error));
    EXPECT_NE(error.find("build.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
