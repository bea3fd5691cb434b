/*
 * Connects the mixer to SDL's audio output. Open starts the audio subsystem, opens the device and
 * unpauses it, after which SDL's thread calls FillBuffer for samples. The callback holds the
 * mixer's bare address, so the mixer must outlive the device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kBufferFrames = 512;  // about 12 ms at 44.1 kHz: small enough to feel immediate

void SDLCALL FillBuffer(void* user, Uint8* stream, int bytes) {
    // SDL gives the size in bytes, Mix takes samples: 2048 bytes are 512 mono floats.
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                   bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = Str("cannot start SDL audio: ", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &FillBuffer;
    wanted.userdata = &mixer;
    SDL_AudioSpec got{};
    // No allowed changes: SDL converts our mono float stream to the device's format itself.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (id == 0) {
        error = Str("cannot open an audio device (",
                    SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "no driver",
                    "): ", SDL_GetError());
        // Balances the SDL_InitSubSystem above, as no AudioDevice exists whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(mixer));
    device->id_ = id;
    device->description_ =
        Str(SDL_GetCurrentAudioDriver(), ", ", got.freq, " Hz, ", got.samples, " frames a buffer");
    // SDL opens a device paused, so the callback starts only here.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // Closed before the subsystem stops; once this returns, the callback no longer runs.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() {
    SDL_LockAudioDevice(id_);
}

void AudioDevice::Unlock() {
    SDL_UnlockAudioDevice(id_);
}

}  // namespace eng
