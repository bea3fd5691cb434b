/*
 * Gathers the sounding sources' voices into one list, lets the mixer adopt it, then tells the
 * owning source about each voice that ended. entries_ remembers who owns a voice, while params_
 * holds the same voices in the same order for the mixer. Both are filled by CollectVoices and
 * emptied by ReportEnded, so the mixer update must stay between the two.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem::AudioSystem(World& world, AudioOutput output) : world_(world) {
    SynthesisedClips();  // at start, not at the first scene that names a clip
    if (output == AudioOutput::Device) {
        std::string error;
        device_ = AudioDevice::Open(mixer_, error);
        if (!device_) Log::Warning(Str("audio: ", error, "; the game runs without sound"));
    }
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::LateFrame() {
    // Advancing comes before the update, so a voice that runs out here is reported in this same
    // frame.
    if (!device_) AdvanceWithoutDevice();
    CollectVoices();
    // Gathering and reporting stay outside the lock, which keeps the audio thread waiting only
    // while the mixer changes.
    if (device_) device_->Lock();
    mixer_.SetMasterVolume(AudioListener::volume);
    mixer_.SetPaused(AudioListener::pause);
    mixer_.Update(params_, ended_);
    if (device_) device_->Unlock();
    ReportEnded();
}

// Whole samples of this frame's time; the fraction left over goes into the next frame.
void AudioSystem::AdvanceWithoutDevice() {
    // Frames worth 800.4 samples each advance 800, 800, then 801, leaving 0.2.
    pendingSamples_ += static_cast<double>(world_.time().unscaledDeltaTime) * kAudioSampleRate;
    const double whole = std::floor(pendingSamples_);
    pendingSamples_ -= whole;
    mixer_.Advance(static_cast<int>(whole));
}

void AudioSystem::CollectVoices() {
    const AudioListener* listener = AudioListener::Current();
    const glm::vec3 heardFrom = listener ? listener->transform()->position() : glm::vec3(0.0f);
    entries_.clear();
    for (AudioSource* source : AudioSource::Sounding()) {
        // Sounding() is static and can list sources of other worlds.
        if (source->gameObject()->world() != &world_) continue;
        for (const AudioSource::Voice& voice : source->voices()) {
            VoiceParams params;
            params.id = voice.id;
            params.clip = voice.clip.data;
            params.gain = source->VoiceGain(voice, listener ? &heardFrom : nullptr);
            params.pitch = std::max(source->pitch, 0.0f);
            params.loop = !voice.oneShot && source->loop;
            params.paused = source->paused();
            entries_.push_back(Entry{std::move(params), source});
        }
    }
    // Both the mixer's merge and the binary search in ReportEnded need ascending ids.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.params.id < b.params.id; });
    params_.clear();
    for (const Entry& entry : entries_)
        params_.push_back(entry.params);
}

void AudioSystem::ReportEnded() {
    for (VoiceId id : ended_) {
        // The mixer reports only ids from params_, so the search needs no not-found check.
        auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                      [](const Entry& e, VoiceId v) { return e.params.id < v; });
        found->source->OnVoiceEnded(id);
    }
    ended_.clear();
    // The entries hold the clips too: let them go now rather than a frame later.
    entries_.clear();
    params_.clear();
}

}  // namespace eng
