#pragma once
// Application: settings of the running program that game code may change, which outlive
// scenes and worlds.

namespace eng {

class Application {
public:
    // Frames a second the windowed main loop aims for; 0 or less (the default) leaves the pace
    // to the platform, the window's vsync. Headless runs keep their fixed frame step.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace eng
