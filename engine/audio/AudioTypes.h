#pragma once

namespace eng {

class TypeRegistry;

// Registers AudioSource, AudioListener and the AudioClip value (a synthesised clip's name).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace eng
