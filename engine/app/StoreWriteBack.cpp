/*
 * Flushes the store at the end of a frame if it has pending changes, timed under the "store"
 * stage.
 */
#include "engine/app/StoreWriteBack.h"

#include "engine/core/FrameStages.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace eng {

namespace {
const FrameStages::Id kStoreStage = FrameStages::Register("store");
}  // namespace

void StoreWriteBack::EndFrame() {
    StageTimer timer(kStoreStage);
    if (store_.PendingCount() == 0) return;
    std::string error;
    if (store_.Flush(&error)) {
        // Forgetting the old failure lets the same message be logged if it comes back.
        lastError_.clear();
        return;
    }
    if (error != lastError_) Log::Error(Str("saved progress not written (will retry): ", error));
    lastError_ = std::move(error);
}

}  // namespace eng
