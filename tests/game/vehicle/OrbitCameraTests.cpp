// Dragging the orbit view: the touch that starts off the on-screen controls turns it until it
// ends; a touch that starts on a control (the pedal, the arrows) works that control and never
// turns the view, and a second finger does not take over a drag in progress.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/vehicle/OrbitCamera.h"

namespace game::test {
namespace {

using eng::TouchPhase;

// The controls cover the screen's left half.
bool LeftHalfIsControls(glm::vec2 pixel) {
    return pixel.x < 640.0f;
}

eng::Touch Finger(int id, glm::vec2 at, TouchPhase phase, glm::vec2 moved = {}) {
    eng::Touch t;
    t.fingerId = id;
    t.position = at;
    t.deltaPosition = moved;
    t.phase = phase;
    return t;
}

TEST(OrbitDrag, OnlyATouchStartingOffTheControlsTurnsTheView) {
    const struct {
        const char* what;
        std::vector<std::vector<eng::Touch>> frames;
        std::vector<glm::vec2> drags;  // per frame
    } cases[] = {
        {"a drag off the controls",
         {{Finger(0, {900, 300}, TouchPhase::Began)},
          {Finger(0, {910, 300}, TouchPhase::Moved, {10, 0})},
          {Finger(0, {910, 320}, TouchPhase::Moved, {0, 20})},
          {Finger(0, {910, 320}, TouchPhase::Ended, {0, 0})},
          {}},
         {{0, 0}, {10, 0}, {0, 20}, {0, 0}, {0, 0}}},
        {"a drag that starts on the pedal",
         {{Finger(0, {100, 100}, TouchPhase::Began)},
          {Finger(0, {700, 100}, TouchPhase::Moved, {600, 0})}},
         {{0, 0}, {0, 0}}},
        {"a second finger while the first drags",
         {{Finger(0, {900, 300}, TouchPhase::Began)},
          {Finger(0, {905, 300}, TouchPhase::Moved, {5, 0}), Finger(1, {1000, 300}, TouchPhase::Began)},
          {Finger(0, {905, 300}, TouchPhase::Stationary), Finger(1, {1040, 300}, TouchPhase::Moved, {40, 0})},
          {Finger(0, {905, 300}, TouchPhase::Ended), Finger(1, {1050, 300}, TouchPhase::Moved, {10, 0})},
          {Finger(1, {1060, 300}, TouchPhase::Moved, {10, 0})}},
         {{0, 0}, {5, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int finger = -1;
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(TouchDrag(c.frames[i], finger, LeftHalfIsControls), c.drags[i]) << "frame " << i;
        EXPECT_EQ(finger, -1) << "no drag held at the end";
    }
}

TEST(OrbitDrag, DraggingTurnsTheViewAndKeepsItAboveTheHorizon) {
    OrbitCamera orbit;
    orbit.yaw = 0.0f;
    orbit.pitch = 18.0f;
    orbit.Drag({100.0f, 0.0f});
    EXPECT_FLOAT_EQ(orbit.yaw, 100.0f * orbit.dragSpeed);
    orbit.Drag({0.0f, 1000.0f});  // a long drag up
    EXPECT_FLOAT_EQ(orbit.pitch, orbit.minPitch);
    orbit.Drag({0.0f, -1000.0f});
    EXPECT_FLOAT_EQ(orbit.pitch, orbit.maxPitch);
}

}  // namespace
}  // namespace game::test
