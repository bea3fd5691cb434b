#pragma once
// Mixer: sums the playing voices into one mono buffer.
//
// The main thread hands it the frame's voice list once a frame (Update); the audio thread
// mixes from it (Mix) between updates. The caller serialises the two (AudioDevice::Lock),
// so a voice's playback position lives only here and carries over from one update to the
// next. Mix never allocates and never frees a clip: voices are only added and dropped by
// Update, on the main thread.
//
// Per output sample: each voice reads its clip at a fractional position with linear
// interpolation (pitch = clip samples per output sample, so 2 is an octave up and twice as
// fast), times its gain; the sum is scaled by the master volume and clamped to -1..1.
// A looping voice reads across its seam (last sample to first); a one-shot voice ends
// after its last sample and reads as silence past it. A gain change is ramped over one
// Mix call so volume steps of one frame make no zipper noise.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = uint64_t;

// What the main thread wants of one voice this frame.
struct VoiceParams {
    VoiceId id = 0;  // ascending in Update's list; a new id starts a new voice
    std::shared_ptr<const AudioClipData> clip;
    float gain = 1.0f;   // 0..1, before the master volume
    float pitch = 1.0f;  // >= 0
    bool loop = false;
    bool paused = false;
};

class Mixer {
public:
    struct Voice {
        VoiceParams params;
        double position = 0.0;  // in clip samples
        float gain = 0.0f;      // the gain reached so far (ramps toward params.gain)
        bool finished = false;
    };

    // Adopts the frame's voices, sorted by ascending id: a known id keeps its position and
    // takes the new settings, a new id starts at the clip's start, a voice left out stops.
    // Appends to `finished` the ids of listed voices that have ended since the last update.
    void Update(std::span<const VoiceParams> voices, std::vector<VoiceId>& finished);

    // Writes `frames` samples to `out` and advances every voice (audio thread).
    void Mix(float* out, int frames);
    // Advances every voice by `frames` samples without output (the null back end).
    void Advance(int frames);

    void SetMasterVolume(float volume);  // clamped to 0..1
    void SetPaused(bool paused) { paused_ = paused; }
    float masterVolume() const { return master_; }
    bool paused() const { return paused_; }
    const std::vector<Voice>& voices() const { return voices_; }

private:
    static void MixVoice(Voice& voice, float* out, int frames);
    static void AdvanceVoice(Voice& voice, int frames);

    std::vector<Voice> voices_;  // by ascending id
    std::vector<Voice> next_;    // Update's scratch list, kept to reuse its memory
    float master_ = 1.0f;
    bool paused_ = false;
};

}  // namespace eng
