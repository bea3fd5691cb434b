#pragma once
// AudioSource: plays clips from an object. It holds what the game asks for (the clip, its
// volume, pitch and loop, one-shots on top); the AudioSystem turns that into the mixer's
// voices once a frame, after LateUpdate, and reports back which sounds have ended — so a
// change made during a frame is heard from that frame's end, and isPlaying turns false in
// the frame the sound ends. Without an AudioSystem in the world nothing ends.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace eng {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)

public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed: 2 is twice as fast and an octave up; < 0 is 0
    bool loop = false;
    bool playOnAwake = true;     // plays `clip` whenever the source is enabled
    float spatialBlend = 0.0f;   // 0: heard alike everywhere; 1: fades with distance
    float minDistance = 1.0f;    // m: full volume up to this far from the listener
    float maxDistance = 500.0f;  // m: no more fading past this

    // Plays `clip` from its start, restarting it when it is already playing.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // Playing and not paused: the clip or a one-shot is still sounding.
    bool isPlaying() const { return !voices_.empty() && !paused_; }

    // Plays `sound` once at a point in the world from a new object ("One shot audio"),
    // fully spatial, removed when the sound ends.
    static void PlayClipAtPoint(const AudioClip& sound, glm::vec3 position, float volume = 1.0f);

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    static void Reflect(TypeBuilder<AudioSource>& t);

    // ---- The audio system's side

    struct Voice {
        VoiceId id;
        AudioClip clip;
        float volumeScale;  // 1 for the clip; the one-shot's own scale
        bool oneShot;
    };
    // Every source that has a voice, in no particular order.
    static const std::vector<AudioSource*>& Sounding();
    const std::vector<Voice>& voices() const { return voices_; }
    bool paused() const { return paused_; }
    // The voice's gain before the master volume, heard from `listener` (null: no listener).
    float VoiceGain(const Voice& voice, const glm::vec3* listener) const;
    // The mixer has played the voice to its end.
    void OnVoiceEnded(VoiceId id);

private:
    void AddVoice(const AudioClip& sound, float volumeScale, bool oneShot);
    void RemoveVoices(bool oneShots);
    void UpdateSounding();
    float DistanceGain(const glm::vec3& listener) const;

    std::vector<Voice> voices_;  // by ascending id
    bool paused_ = false;
    bool removeWhenDone_ = false;  // made by PlayClipAtPoint
};

}  // namespace eng
