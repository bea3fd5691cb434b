#pragma once
// TweenSystem: advances every playing UITween of its world after LateUpdate (frame step 5),
// scaled ones by game time, unscaled ones by frame time.

#include "engine/core/EngineSystem.h"

namespace eng {

class World;

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    void LateFrame() override;

private:
    World& world_;
};

}  // namespace eng
