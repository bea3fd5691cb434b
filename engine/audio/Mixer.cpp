#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Mixer::Update(std::span<const VoiceParams> voices, std::vector<VoiceId>& finished) {
    next_.clear();
    auto known = voices_.begin();
    for (const VoiceParams& params : voices) {
        while (known != voices_.end() && known->params.id < params.id)
            ++known;
        if (known != voices_.end() && known->params.id == params.id) {
            if (known->finished) {
                finished.push_back(params.id);
                continue;
            }
            Voice& voice = next_.emplace_back(std::move(*known));
            voice.params = params;
        } else {
            next_.push_back(Voice{params, 0.0, params.gain, false});
        }
    }
    voices_.swap(next_);
    next_.clear();  // drops the stopped voices' clips here, on the main thread
}

void Mixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    if (paused_) return;
    for (Voice& voice : voices_)
        MixVoice(voice, out, frames);
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

void Mixer::Advance(int frames) {
    if (paused_) return;
    for (Voice& voice : voices_)
        AdvanceVoice(voice, frames);
}

namespace {

bool Playable(const Mixer::Voice& voice) {
    return !voice.finished && !voice.params.paused && voice.params.clip;
}

// Moves a position that ran past the clip's end back into it (looping) or ends the voice.
void WrapOrEnd(Mixer::Voice& voice, double length) {
    if (voice.position < length) return;
    if (voice.params.loop && length > 0.0) {
        voice.position = std::fmod(voice.position, length);
    } else {
        voice.finished = true;
    }
}

}  // namespace

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    if (!Playable(voice)) return;
    const std::vector<float>& samples = voice.params.clip->samples;
    const size_t count = samples.size();
    const double length = static_cast<double>(count);
    const double step = voice.params.pitch;
    const float startGain = voice.gain;
    const float gainStep = (voice.params.gain - startGain) / static_cast<float>(frames);
    WrapOrEnd(voice, length);
    for (int i = 0; i < frames && !voice.finished; ++i) {
        const size_t index = static_cast<size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        const size_t nextIndex = index + 1;
        const float a = samples[index];
        const float b =
            nextIndex < count ? samples[nextIndex] : (voice.params.loop ? samples[0] : 0.0f);
        const float gain = startGain + gainStep * static_cast<float>(i + 1);
        out[i] += (a + (b - a) * frac) * gain;
        voice.position += step;
        WrapOrEnd(voice, length);
    }
    voice.gain = voice.params.gain;
}

void Mixer::AdvanceVoice(Voice& voice, int frames) {
    if (!Playable(voice)) return;
    voice.position += voice.params.pitch * frames;
    WrapOrEnd(voice, static_cast<double>(voice.params.clip->samples.size()));
    voice.gain = voice.params.gain;
}

}  // namespace eng
