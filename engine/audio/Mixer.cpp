#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Most samples lie wholly inside the clip (the next sample exists): those are mixed in runs
// without the end-of-clip checks. Only a read across the seam or the end goes one by one.
void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    if (!Playable(voice)) return;
    const float* samples = voice.params.clip->samples.data();
    const size_t count = voice.params.clip->samples.size();
    const double length = static_cast<double>(count);
    const double lastWhole = length - 1.0;  // below it, index + 1 is in the clip
    const double step = voice.params.pitch;
    const float gainStep = (voice.params.gain - voice.gain) / static_cast<float>(frames);
    float gain = voice.gain;
    int i = 0;
    WrapOrEnd(voice, length);
    double position = voice.position;
    while (i < frames && !voice.finished) {
        // floor((lastWhole - position) / step) samples keep clear of the last sample by at
        // least one step, so rounding cannot carry the read past the clip.
        const double room = lastWhole - position;
        int run = frames - i;
        if (step > 0.0) run = static_cast<int>(std::min<double>(run, std::max(room, 0.0) / step));
        if (room <= 0.0) run = 0;
        for (const int end = i + run; i < end; ++i) {
            // Through a signed integer: a double to unsigned conversion costs a branch.
            const int64_t index = static_cast<int64_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(index));
            const float a = samples[index];
            gain += gainStep;
            out[i] += (a + (samples[index + 1] - a) * frac) * gain;
            position += step;
        }
        if (i == frames) break;
        // One sample at the seam: the next sample is the first (looping) or silence.
        const size_t index = static_cast<size_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(index));
        const float a = samples[index];
        const float b =
            index + 1 < count ? samples[index + 1] : (voice.params.loop ? samples[0] : 0.0f);
        gain += gainStep;
        out[i++] += (a + (b - a) * frac) * gain;
        voice.position = position + step;
        WrapOrEnd(voice, length);
        position = voice.position;
    }
    voice.position = position;
    voice.gain = voice.params.gain;
}

void Mixer::AdvanceVoice(Voice& voice, int frames) {
    if (!Playable(voice)) return;
    voice.position += voice.params.pitch * frames;
    WrapOrEnd(voice, static_cast<double>(voice.params.clip->samples.size()));
    voice.gain = voice.params.gain;
}

}  // namespace eng
