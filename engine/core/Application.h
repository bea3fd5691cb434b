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

    // A stop asked for from outside the game (Ctrl-C, a polite kill). RequestStop is safe to
    // call from a signal handler. The main loop, the script console and the loops inside a
    // frame (the physics steps) look at it, so a run ends within one frame and saves.
    static void RequestStop();
    static bool stopRequested();
    static void ClearStopRequest();
};

}  // namespace eng
