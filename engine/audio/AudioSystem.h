#pragma once
// AudioSystem: turns the world's AudioSources into the mixer's voices once a frame, after
// LateUpdate (frame step 5), and hands the sounds that ended back to their sources.
//
// Two outputs:
//  - Device: SDL2's audio thread mixes in real time between the frame's updates.
//  - Null (headless, tests, or when no device opens): no device is touched; the voices are
//    advanced by each frame's unscaled time, so sounds end, isPlaying turns false and
//    one-shot objects are removed exactly as they would be with a sound card.
// Sound runs on frame time: the game's time scale does not slow it; AudioListener::pause
// holds it.

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class AudioDevice;
class AudioSource;
class World;

enum class AudioOutput { Null, Device };

class AudioSystem : public EngineSystem {
public:
    // Makes the synthesised clips. Device falls back to Null, with one log line, when no
    // audio device opens.
    AudioSystem(World& world, AudioOutput output);
    ~AudioSystem() override;

    void LateFrame() override;

    bool hasDevice() const { return device_ != nullptr; }
    // The voices as the last frame left them. With a device the audio thread keeps
    // changing them: read only on the null output.
    const Mixer& mixer() const { return mixer_; }

private:
    struct Entry {
        VoiceParams params;
        AudioSource* source;
    };
    void AdvanceWithoutDevice();
    void CollectVoices();
    void ReportEnded();

    World& world_;
    Mixer mixer_;  // declared before the device, which mixes from it until it closes
    std::unique_ptr<AudioDevice> device_;
    double pendingSamples_ = 0.0;  // null output: frame time not yet a whole sample
    std::vector<Entry> entries_;   // this frame's voices, by ascending id
    std::vector<VoiceParams> params_;
    std::vector<VoiceId> ended_;
};

}  // namespace eng
