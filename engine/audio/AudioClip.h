#pragma once
// AudioClip: a shared, immutable sound — mono float samples at the mixer's rate — named by
// the name it was made under. In scene files and on the console a clip is written as the
// name of one of the synthesised clips ("engine_loop", "horn"; see Synth.h); "" is none.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Every clip and the mixer run at this rate; SDL converts to the device's own.
constexpr int kAudioSampleRate = 44100;  // samples per second

struct AudioClipData {
    std::string name;
    std::vector<float> samples;  // mono, -1..1, at kAudioSampleRate
};

struct AudioClip {
    static constexpr bool kCustomValue = true;

    std::shared_ptr<const AudioClipData> data;  // null: no clip

    static AudioClip Create(std::string name, std::vector<float> samples);
    // One of the synthesised clips by name; an empty clip when there is none of that name.
    static AudioClip Find(std::string_view name);

    bool IsSet() const { return data != nullptr; }
    const std::string& name() const;
    size_t sampleCount() const { return data ? data->samples.size() : 0; }
    float length() const { return static_cast<float>(sampleCount()) / kAudioSampleRate; }  // s

    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data == b.data; }
};

// The AudioClip value's text form: a synthesised clip's name, or "" for none.
bool AudioClipFromText(AudioClip& clip, const std::string& text, std::string& error);
std::string AudioClipToText(const AudioClip& clip);

}  // namespace eng
