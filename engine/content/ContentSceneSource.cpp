/*
 * Resolves a scene name to a checked content file in Prepare, which is given no world, and builds
 * that file's objects in Activate, so a broken file fails before anything is made.
 */
#include "engine/content/ContentSceneSource.h"

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct PreparedContentScene : PreparedScene {
    std::shared_ptr<const ContentFile> file;
};

// Scene names come from the build list and the console: a bare file name only.
bool IsSceneName(const std::string& name) {
    // "Home" passes; "../Home" and ".Home" do not, so a name cannot lead out of the scenes folder.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

}  // namespace

ContentSceneSource::ContentSceneSource(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)) {
    // Passes the member, because contentRoot has already been moved from.
    SetContentRoot(root_);
}

std::unique_ptr<PreparedScene> ContentSceneSource::Prepare(const std::string& sceneName,
                                                           std::vector<std::string>& errors) {
    if (!IsSceneName(sceneName)) {
        errors.push_back(Str("'", sceneName, "' is not a scene name"));
        return nullptr;
    }
    auto prepared = std::make_unique<PreparedContentScene>();
    prepared->file =
        LoadContentFile(root_, "scenes/" + sceneName + ".json", ContentKind::Scene, errors);
    if (!prepared->file) return nullptr;
    return prepared;
}

void ContentSceneSource::Activate(PreparedScene& scene, World& world) {
    World::ConstructionScope scope(world);
    // The cast is unchecked: scene must come from this class's Prepare, which never returns one
    // with a null file.
    BuildContent(*static_cast<PreparedContentScene&>(scene).file, world);
}

}  // namespace eng
