#pragma once
// AudioDevice: the sound card, through SDL2. SDL's audio thread asks the mixer for each
// buffer; the main thread takes Lock while it changes the mixer's voices.

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Mixer;

class AudioDevice {
public:
    // Opens the default output for mono float samples at kAudioSampleRate (SDL converts to
    // what the device takes). Null, with `error` saying why, when no device opens.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // While locked the audio thread does not run the mixer.
    void Lock();
    void Unlock();
    const std::string& description() const { return description_; }  // driver and buffer

private:
    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}

    Mixer& mixer_;
    uint32_t id_ = 0;  // SDL_AudioDeviceID
    std::string description_;
};

}  // namespace eng
