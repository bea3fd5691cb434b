/*
 * Creates clips and translates between a clip and its name, searching the synthesised clips.
 * Copies of a clip share one block of samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Synth.h"

namespace eng {

AudioClip AudioClip::Create(std::string name, std::vector<float> samples) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->samples = std::move(samples);
    return AudioClip{std::move(data)};
}

AudioClip AudioClip::Find(std::string_view name) {
    for (const AudioClip& clip : SynthesisedClips())
        if (clip.name() == name) return clip;
    return {};
}

const std::string& AudioClip::name() const {
    // Gives the empty clip a name that outlives the call, since a reference is returned.
    static const std::string none;
    return data ? data->name : none;
}

bool AudioClipFromText(AudioClip& clip, const std::string& text, std::string& error) {
    if (text.empty()) {
        clip = {};
        return true;
    }
    // Looked up into a separate clip, so an unknown name leaves the caller's clip unchanged.
    AudioClip found = AudioClip::Find(text);
    if (!found.IsSet()) {
        std::string known;
        for (const AudioClip& c : SynthesisedClips())
            known += (known.empty() ? "" : ", ") + c.name();
        error = "unknown sound '" + text + "' (the sounds are: " + known + ")";
        return false;
    }
    clip = std::move(found);
    return true;
}

std::string AudioClipToText(const AudioClip& clip) {
    // Only the name is written, so it reads back only when a synthesised clip carries it.
    return clip.name();
}

}  // namespace eng
