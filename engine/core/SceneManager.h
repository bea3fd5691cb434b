#pragma once
// SceneManager: the build list of scenes, the active scene, and loading at once or in the
// background with held activation.
//
// A load replaces every object not kept with DontDestroyOnLoad, at the start of a frame.
// Building the objects of a scene is the SceneSource's job (engine/content reads scene
// files); a scene whose file has errors does not load and the current scene stays.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

// A scene read and checked, ready to become live objects.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Reads and checks a scene; on failure returns nullptr and appends every error found.
    virtual std::unique_ptr<PreparedScene> Prepare(const std::string& sceneName,
                                                   std::vector<std::string>& errors) = 0;
    // Makes the live objects of a prepared scene in `world`.
    virtual void Activate(PreparedScene& scene, World& world) = 0;
};

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

// A background load. progress rises to 0.9 while the scene is read and stays there until
// allowSceneActivation is true; the scene then replaces the current one at the start of
// the next frame and progress becomes 1.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
    std::vector<std::string> errors;

private:
    friend class SceneManager;
    Scene target;
    std::unique_ptr<PreparedScene> prepared;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // The scenes by build index (from content/build.json).
    void SetBuildList(std::vector<std::string> sceneNames);
    const std::vector<std::string>& buildList() const { return buildList_; }
    void SetSource(SceneSource* source) { source_ = source; }

    // The current world's scene manager, as the game reaches it.
    static SceneManager& Get();
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();

    // Requests a scene change at the start of the next frame.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Replaces the current scene now. Returns false (scene unchanged) with the errors.
    bool LoadNow(std::string_view nameOrIndex, std::vector<std::string>& errors);

    // Frame step 1: advances background loads and swaps in a scene that may activate.
    void ProcessPending();

    // Finds a scene by name or by build index written in digits.
    bool Resolve(std::string_view nameOrIndex, Scene& out) const;
    const Scene& activeScene() const { return active_; }

private:
    std::shared_ptr<AsyncOperation> Request(std::string_view nameOrIndex);
    bool Swap(Scene target, PreparedScene& prepared);
    void Advance(AsyncOperation& op);

    World& world_;
    SceneSource* source_ = nullptr;
    std::vector<std::string> buildList_;
    Scene active_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace eng
