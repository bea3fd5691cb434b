#pragma once
// EngineSystem: a subsystem (input, physics, tweens, rendering, audio, the store) that
// the world calls at fixed points of the frame. Systems are called in the order they
// were added to the world. See World::Frame for the whole frame order.

namespace eng {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void BeginFrame() {}                 // 1. input polled
    virtual void PhysicsStep(float /*dt*/) {}    // 3. after FixedUpdate, once per step
    virtual void LateFrame() {}                  // 5. after LateUpdate: tweens advance
    virtual void Render() {}                     // 6. draw the world and the UI
    virtual void EndFrame() {}                   // 7. after deferred destroys: write-back
};

}  // namespace eng
