#pragma once
// Whether a GL context is current on this (the main) thread. Meshes and textures free their
// GL objects only while it is; the window sets it when it makes and destroys its context.

namespace eng {

class GlContext {
public:
    static bool alive() { return alive_; }
    static void SetAlive(bool alive) { alive_ = alive; }

private:
    static inline bool alive_ = false;
};

}  // namespace eng
