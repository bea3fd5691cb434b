#include "engine/core/Application.h"

namespace eng {
namespace {

int targetFrameRate_ = -1;

}  // namespace

int Application::targetFrameRate() {
    return targetFrameRate_;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond;
}

}  // namespace eng
