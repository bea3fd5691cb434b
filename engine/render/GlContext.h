#pragma once
// Whether a GL context is current on this (the main) thread, and which one. Meshes and
// textures free their GL objects only while it is, and make them again in a newer context
// (shared meshes outlive windows: tests and benchmarks open several in turn). The window sets
// it when it makes and destroys its context.

#include <cstdint>

namespace eng {

class GlContext {
public:
    static bool alive() { return alive_; }
    // Changes with every new context; GL names made in an older one mean nothing now.
    static uint32_t generation() { return generation_; }
    static void SetAlive(bool alive) {
        alive_ = alive;
        if (alive) ++generation_;
    }

private:
    static inline bool alive_ = false;
    static inline uint32_t generation_ = 0;
};

}  // namespace eng
