/*
 * Keeps the enabled listeners in the order they were enabled; disabling the current one hands over
 * to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace eng {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

namespace {

std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

AudioListener* AudioListener::Current() {
    const auto& listeners = EnabledListeners();
    return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::OnEnable() {
    EnabledListeners().push_back(this);
}

void AudioListener::Unlist() {
    auto& listeners = EnabledListeners();
    // Runs on disable and again on destruction; the second time it finds nothing to erase.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

}  // namespace eng
