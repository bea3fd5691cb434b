#pragma once
// SoundManager: a truck's horn and background music, and the loop that keeps their volumes
// on the settings sliders.
//
// SoundSource stands in for the engine's audio source until the audio module exists: it
// keeps what the game sets (volume, play-on-enable, plays) so the rules can run and be
// checked headless; the audio module will take its place behind the same calls.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class SoundSource : public eng::Behaviour {
    ENG_COMPONENT(SoundSource)

public:
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // starts playing whenever it is enabled
    bool isPlaying = false;
    int playCount = 0;  // plays started since creation

    void Play();
    void Stop() { isPlaying = false; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    static void Reflect(eng::TypeBuilder<SoundSource>& t);
};

// The two settings sliders' values the volume loop copies, each 0..1.
struct SoundVolumes {
    float effects = 1.0f;
    float music = 1.0f;
};

class SoundManager : public eng::Behaviour {
    ENG_COMPONENT(SoundManager)

public:
    // Where the sliders are read; the game manager installs it. While unset (no game
    // manager in the scene) the loop leaves the volumes as they are.
    using VolumeSource = SoundVolumes (*)();
    static VolumeSource volumeSource;

    eng::Ref<SoundSource> Horn;     // may be missing
    eng::Ref<SoundSource> BGMusic;  // may be missing

    void PlayHorn();
    // Flips whether the music starts playing when its source is enabled.
    void PlayMusic();
    // Sets both volumes from the sliders at once (the achievement check does this too).
    void ApplyVolumes(const SoundVolumes& volumes);

    void Start() override;

    static void Reflect(eng::TypeBuilder<SoundManager>& t);

private:
    eng::Routine VolumeLoop();
};

}  // namespace game
