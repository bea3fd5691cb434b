#pragma once
// StoreWriteBack: writes the saved-progress store's changes to its file at the end of every
// frame (frame step 7), in one transaction. Add it as the last system, after any other
// system's EndFrame has had its chance to write.

#include <string>

#include "engine/core/EngineSystem.h"

namespace eng {

class PrefsStore;

class StoreWriteBack final : public EngineSystem {
public:
    explicit StoreWriteBack(PrefsStore& store) : store_(store) {}
    void EndFrame() override;

private:
    PrefsStore& store_;
    std::string lastError_;  // reported once, not every frame, while the failure lasts
};

}  // namespace eng
