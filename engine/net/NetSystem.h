#pragma once
// NetSystem: delivers finished HTTP requests on the main thread at the start of every frame,
// before Start and Update, so routines waiting on a request see it done in that frame.

#include "engine/core/EngineSystem.h"

namespace eng {

class NetSystem : public EngineSystem {
public:
    void BeginFrame() override;
};

}  // namespace eng
