#pragma once
// SoundManager: a truck's horn and background music, and the loop that keeps their volumes
// on the settings sliders.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A truck's sounds are the engine's audio sources.
using SoundSource = eng::AudioSource;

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

    // Without the source (a truck may have none) these do nothing.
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
