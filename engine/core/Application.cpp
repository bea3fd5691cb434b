/*
 * Holds the frame rate setting and the stop request in file-level variables, independent of any
 * scene or world.
 */
#include "engine/core/Application.h"

#include <csignal>

namespace eng {
namespace {

int targetFrameRate_ = -1;
// This type lets a signal handler store the flag while the main code reads it.
volatile std::sig_atomic_t stopRequested_ = 0;

}  // namespace

int Application::targetFrameRate() {
    return targetFrameRate_;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond;
}

void Application::RequestStop() {
    stopRequested_ = 1;
}

bool Application::stopRequested() {
    return stopRequested_ != 0;
}

void Application::ClearStopRequest() {
    stopRequested_ = 0;
}

}  // namespace eng
