/*
 * Makes the audio components known to the type registry and gives clips a text form through a pair
 * of conversion functions.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& registry) {
    RegisterCustomValue<AudioClip>("AudioClip", &AudioClipFromText, &AudioClipToText);
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
}

}  // namespace eng
