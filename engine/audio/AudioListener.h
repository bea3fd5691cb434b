#pragma once
// AudioListener: where the game is heard from (usually on the camera), and the master
// controls of all sound. The newest enabled listener is the one used; with none, sources
// are heard without distance attenuation.

#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
    ENG_COMPONENT(AudioListener)

public:
    static float volume;  // master volume, 0..1 (outside values are clamped when mixed)
    static bool pause;    // true: every sound holds where it is and nothing is heard

    // The listener in use, or nullptr.
    static AudioListener* Current();

    ~AudioListener() override { Unlist(); }
    void OnEnable() override;
    void OnDisable() override { Unlist(); }

private:
    void Unlist();
};

}  // namespace eng
