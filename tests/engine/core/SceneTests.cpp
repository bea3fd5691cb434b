/*
 * Drives scene loading through a fake source, covering the next-frame load, the background load
 * and the immediate load. A load has two halves: Prepare builds a scene object or reports errors,
 * and Activate then creates the game objects in the world. Because a failure shows up in the first
 * half, the current scene can survive it. The recorder objects made on activation show through the
 * shared event list which hooks ran and in what order.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace eng::test {
namespace {

// A scene source that makes one recorder object named after the scene, or fails for "Broken".
class FakeSource : public SceneSource {
public:
    struct Prepared : PreparedScene {
        std::string name;
    };
    std::unique_ptr<PreparedScene> Prepare(const std::string& name, std::vector<std::string>& errors) override {
        // Failure is a null result together with messages in errors. Two are added so a test can
        // tell that both are passed on.
        if (name == "Broken") {
            errors.push_back("Broken.json: first error");
            errors.push_back("Broken.json: second error");
            return nullptr;
        }
        auto p = std::make_unique<Prepared>();
        p->name = name;
        return p;
    }
    void Activate(PreparedScene& scene, World& world) override {
        // The scope must be open while the recorder is made: its label is set after AddComponent,
        // and the load test expects "Home.Awake", not "r.Awake".
        World::ConstructionScope scope(world);
        // The cast holds because Prepare makes no other kind of scene.
        MakeRecorder(static_cast<Prepared&>(scene).name);
    }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // The position in this list is the build index, counted from zero: Home is 1 and PlayTwo
        // is 3.
        world.scenes().SetBuildList({"garage", "Home", "PlayOne", "PlayTwo", "Broken"});
        world.scenes().SetSource(&source);
        // The event list is shared by the whole process, so entries from earlier tests would break
        // the exact comparisons.
        Events().clear();
    }
    // Declared before world so that it is destroyed after it, since the world's scene manager is
    // given its address.
    FakeSource source;
    World world;
};

TEST_F(SceneTest, LoadReplacesEverythingButKeptObjects) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* child = GameObject::Create("keptChild", kept->transform());
    DontDestroyOnLoad(child);  // keeps its whole hierarchy
    GameObject::Create("dropped");

    SceneManager::LoadScene("Home");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");  // not before the next frame
    world.Frame(0.01f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("kept/keptChild"), nullptr);
    EXPECT_EQ(GameObject::Find("dropped"), nullptr);
    // The new scene's objects go through their whole start-up and a first update within the frame
    // that loads them.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Home.Awake", "Home.OnEnable", "Home.Start", "Home.Update",
                                                  "Home.LateUpdate"}));
    SceneManager::LoadScene(3);
    world.Frame(0.01f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "PlayTwo");
    EXPECT_EQ(GameObject::Find("Home"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("PlayOne");
    // Set before the first frame, so the load cannot activate early. Progress then stops at 0.9
    // however many frames pass, and one frame after permission is given completes it.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    for (int i = 0; i < 5; ++i) world.Frame(0.01f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("PlayOne"), nullptr);
    op->allowSceneActivation = true;
    world.Frame(0.01f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "PlayOne");
}

TEST_F(SceneTest, SceneWithErrorsDoesNotLoad) {
    std::vector<std::string> errors;
    // LoadNow needs no frame. Home adds no messages, so the two counted below both come from
    // Broken.
    ASSERT_TRUE(world.scenes().LoadNow("Home", errors));
    EXPECT_FALSE(world.scenes().LoadNow("Broken", errors));
    EXPECT_EQ(errors.size(), 2u);
    // This name is not in the build list. Like the broken scene, it must leave Home active and its
    // objects alive.
    EXPECT_FALSE(world.scenes().LoadNow("Nowhere", errors));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
    EXPECT_NE(GameObject::Find("Home"), nullptr);

    auto previous = Log::SetSink([](LogLevel, std::string_view) {});
    auto op = SceneManager::LoadSceneAsync("Broken");
    world.Frame(0.01f);
    Log::SetSink(previous);
    // A failed load also counts as done, so code that waits on isDone must look at failed as well.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Home");
}

}  // namespace
}  // namespace eng::test
