/*
 * Holds the voices a source is playing and publishes the sources that have voices through a shared
 * list. Play and PlayOneShot add voices, Stop clears them, and OnVoiceEnded removes one by its id.
 * Code that changes voices_ must call UpdateSounding afterwards, or the list no longer matches.
 * VoiceGain works out how loud a voice is from the volumes and the listener's distance.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace {

std::vector<AudioSource*>& SoundingList() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// Each voice gets a fresh id, so a report that an old voice ended cannot remove one started since.
VoiceId NewVoiceId() {
    static VoiceId next = 1;  // main thread only
    return next++;
}

}  // namespace

const std::vector<AudioSource*>& AudioSource::Sounding() {
    return SoundingList();
}

AudioSource::~AudioSource() {
    // With no voices left, UpdateSounding takes this source off the list, which would otherwise
    // keep a dangling pointer.
    voices_.clear();
    UpdateSounding();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    // Replaces only the main clip's voice; one-shots already playing carry on.
    RemoveVoices(false);
    paused_ = false;
    if (clip.IsSet()) AddVoice(clip, 1.0f, false);
    UpdateSounding();
}

void AudioSource::Stop() {
    voices_.clear();
    paused_ = false;
    UpdateSounding();
}

void AudioSource::Pause() {
    // The voices stay, so a paused source remains on the Sounding list.
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot.IsSet()) {
        Log::Warning(Str("AudioSource on ", transform()->Path(), ": PlayOneShot without a clip"));
        return;
    }
    AddVoice(oneShot, volumeScale, true);
    UpdateSounding();
}

void AudioSource::PlayClipAtPoint(const AudioClip& sound, glm::vec3 position, float volume) {
    if (!sound.IsSet()) {
        Log::Warning("AudioSource::PlayClipAtPoint without a clip");
        return;
    }
    GameObject* object = GameObject::Create("One shot audio");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // The sound is started by the explicit Play below; with this off, enabling the object again
    // does not repeat it.
    source->playOnAwake = false;
    source->clip = sound;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    // Makes OnVoiceEnded destroy the whole temporary object once its last voice is over.
    source->removeWhenDone_ = true;
    source->Play();
}

void AudioSource::AddVoice(const AudioClip& sound, float volumeScale, bool oneShot) {
    if (!isActiveAndEnabled()) {
        Log::Warning(Str("AudioSource on ", transform()->Path(), ": cannot play '", sound.name(),
                         "' while the source is disabled or its object inactive"));
        return;
    }
    voices_.push_back(Voice{NewVoiceId(), sound, volumeScale, oneShot});
}

void AudioSource::RemoveVoices(bool oneShots) {
    // False removes the main clip's voices, true the one-shots.
    std::erase_if(voices_, [&](const Voice& v) { return v.oneShot == oneShots; });
}

void AudioSource::OnVoiceEnded(VoiceId id) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
    UpdateSounding();
    if (voices_.empty() && removeWhenDone_) Destroy(gameObject());
}

// Keeps this source on the Sounding list exactly while it has voices.
void AudioSource::UpdateSounding() {
    auto& list = SoundingList();
    auto found = std::find(list.begin(), list.end(), this);
    // Removal moves the last entry into the gap, so the list has no dependable order, and a loop
    // over it must allow for entries moving when a source stops.
    if (voices_.empty() && found != list.end()) {
        *found = list.back();
        list.pop_back();
    } else if (!voices_.empty() && found == list.end()) {
        list.push_back(this);
    }
}

float AudioSource::VoiceGain(const Voice& voice, const glm::vec3* listener) const {
    // The product is clamped, not each factor: volume 0.5 with scale 3 gives 1, not 1.5.
    float gain = std::clamp(volume * voice.volumeScale, 0.0f, 1.0f);
    if (listener && spatialBlend > 0.0f) {
        const float blend = std::min(spatialBlend, 1.0f);
        // Mixes unfaded and faded sound: with a blend of 0.5 and a distance gain of 0.2 the factor
        // is 0.5 + 0.1 = 0.6.
        gain *= (1.0f - blend) + blend * DistanceGain(*listener);
    }
    return gain;
}

// Inverse-distance fading: full volume within minDistance, minDistance / d beyond it, and
// no further fading past maxDistance.
float AudioSource::DistanceGain(const glm::vec3& listener) const {
    // The floor prevents a division by zero when minDistance is 0 and the listener is at the
    // source. Raising farthest to at least nearest keeps the bounds in the order std::clamp
    // requires.
    const float nearest = std::max(minDistance, 0.01f);
    const float farthest = std::max(maxDistance, nearest);
    const float distance = glm::distance(listener, transform()->position());
    // With distances 2 and 50, a listener 1 away gets 2/2 = 1, one 8 away 2/8 = 0.25, and one 100
    // away 2/50 = 0.04.
    return nearest / std::clamp(distance, nearest, farthest);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Property<bool>("isPlaying", &AudioSource::isPlaying,
                        static_cast<void (AudioSource::*)(bool)>(nullptr))
        .Action("Play", &AudioSource::Play)
        .Action("Stop", &AudioSource::Stop)
        .Action("Pause", &AudioSource::Pause)
        .Action("UnPause", &AudioSource::UnPause);
}

}  // namespace eng
