#pragma once
// ContentSceneSource: scenes from content/scenes/<name>.json, for the SceneManager.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace eng {

class ContentSceneSource : public SceneSource {
public:
    // `contentRoot` is the content folder; it also becomes the root of prefab paths.
    explicit ContentSceneSource(std::filesystem::path contentRoot);

    // Reads and checks scenes/<sceneName>.json; every error found is appended.
    std::unique_ptr<PreparedScene> Prepare(const std::string& sceneName,
                                           std::vector<std::string>& errors) override;
    // Makes the scene's objects inside a construction scope: Awake runs once all exist.
    void Activate(PreparedScene& scene, World& world) override;

    const std::filesystem::path& contentRoot() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace eng
