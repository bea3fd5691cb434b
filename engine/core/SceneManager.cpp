/*
 * Turns scene requests into operations in a queue and works through it in ProcessPending. Request
 * resolves the name against the build list, Advance has the source prepare the scene once, and
 * Swap then destroys the old objects and activates the new ones. Preparation comes before any
 * destruction, so a scene that cannot be prepared leaves the current one in place. LoadNow takes
 * the same path without the queue.
 */
#include "engine/core/SceneManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) { buildList_ = std::move(sceneNames); }

SceneManager& SceneManager::Get() { return World::Current().scenes(); }

Scene SceneManager::GetActiveScene() { return Get().active_; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Get().buildList_.size()); }

bool SceneManager::Resolve(std::string_view nameOrIndex, Scene& out) const {
    int index = -1;
    auto [end, error] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // Only text that is a number to its last character counts as an index: "3" is scene 3, "3b" is
    // a name. A scene named "3" can therefore be reached by its index only.
    const bool isNumber = error == std::errc() && end == nameOrIndex.data() + nameOrIndex.size();
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if ((isNumber && static_cast<int>(i) == index) || (!isNumber && buildList_[i] == nameOrIndex)) {
            out = Scene{buildList_[i], static_cast<int>(i)};
            return true;
        }
    }
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::Request(std::string_view nameOrIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Resolve(nameOrIndex, op->target)) {
        // A failed request is returned already done and is not queued, so a caller polling isDone
        // does not wait forever.
        op->failed = op->isDone = true;
        op->errors.push_back(Str("no scene '", nameOrIndex, "' in the build list"));
        Log::Error(op->errors.back());
        return op;
    }
    pending_.push_back(op);
    return op;
}

void SceneManager::LoadScene(std::string_view name) { Get().Request(name); }

void SceneManager::LoadScene(int buildIndex) { Get().Request(std::to_string(buildIndex)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Get().Request(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Get().Request(std::to_string(buildIndex));
}

bool SceneManager::LoadNow(std::string_view nameOrIndex, std::vector<std::string>& errors) {
    Scene target;
    if (!Resolve(nameOrIndex, target)) {
        errors.push_back(Str("no scene '", nameOrIndex, "' in the build list"));
        return false;
    }
    if (!source_) {
        errors.push_back("no scene source is set");
        return false;
    }
    std::unique_ptr<PreparedScene> prepared = source_->Prepare(target.name, errors);
    if (!prepared) return false;
    return Swap(target, *prepared);
}

bool SceneManager::Swap(Scene target, PreparedScene& prepared) {
    world_.DestroySceneObjects();
    // Set before Activate, so that code run while objects are made already sees the new active
    // scene.
    active_ = target;
    source_->Activate(prepared, world_);
    return true;
}

void SceneManager::Advance(AsyncOperation& op) {
    if (!op.prepared) {
        if (source_) {
            op.prepared = source_->Prepare(op.target.name, op.errors);
        } else {
            op.errors.push_back("no scene source is set");
        }
        if (!op.prepared) {
            op.failed = op.isDone = true;
            Log::Error(Str("scene '", op.target.name, "' did not load; staying on '", active_.name, "'"));
            for (const std::string& e : op.errors) Log::Error(e);
            return;
        }
        op.progress = 0.9f;
    }
    // The prepared scene is kept across frames, so a held load is not read again.
    if (!op.allowSceneActivation) return;
    Swap(op.target, *op.prepared);
    op.prepared.reset();
    op.progress = 1.0f;
    op.isDone = true;
}

void SceneManager::ProcessPending() {
    // At most one scene is swapped in per frame; later requests wait for the next frame.
    for (size_t i = 0; i < pending_.size(); ++i) {
        std::shared_ptr<AsyncOperation> op = pending_[i];
        Advance(*op);
        // With a held A, a failing B, then loadable C and D queued, A stays, B is dropped, C is
        // swapped in and D waits for the next frame.
        if (op->isDone && !op->failed) break;
    }
    std::erase_if(pending_, [](const std::shared_ptr<AsyncOperation>& op) { return op->isDone; });
}

}  // namespace eng
