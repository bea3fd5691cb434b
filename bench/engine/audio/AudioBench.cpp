// Mixing cost of one device buffer, the once-a-frame voice update, and the time the
// synthesised clips take to make at start.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Measures the audio engine at three levels, each with its own set-up. The mixing run hands
// looping voices straight to a Mixer, with no world or components. The frame run goes through a
// World, an AudioSystem and real AudioSource components instead. The synthesis run makes a fresh
// set of clips on each pass, where the other two borrow the ready-made set from SynthesisedClips.
constexpr int kTenMilliseconds = kAudioSampleRate / 100;  // 441 frames

// `count` voices over every synthesised clip, looping, each at its own pitch.
std::vector<VoiceParams> Voices(int count) {
    const std::vector<AudioClip>& clips = SynthesisedClips();
    std::vector<VoiceParams> voices;
    for (int i = 0; i < count; ++i) {
        // Pitch climbs by 0.03 a voice: voice 0 plays at 0.75 and voice 31 at 1.68, and none of
        // the 32 lands on exactly 1.0.
        const float pitch = 0.75f + 0.03f * static_cast<float>(i);
        voices.push_back(VoiceParams{static_cast<VoiceId>(i + 1), clips[i % clips.size()].data,
                                     0.5f, pitch, true, false});
    }
    return voices;
}

void BM_Mix32VoicesFor10ms(benchmark::State& state) {
    Mixer mixer;
    std::vector<VoiceId> finished;
    // The voices are handed over once, before timing, so the loop measures Mix alone; as they
    // loop, every pass has all 32 to mix.
    mixer.Update(Voices(32), finished);
    std::vector<float> out(kTenMilliseconds);
    for (auto _ : state) {
        mixer.Mix(out.data(), kTenMilliseconds);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["buffer_ms"] = 10.0;
    state.SetItemsProcessed(state.iterations() * 32 * kTenMilliseconds);  // voice samples
}
BENCHMARK(BM_Mix32VoicesFor10ms)->Unit(benchmark::kMicrosecond);

// The main thread's once-a-frame work with 32 playing sources (null output).
void BM_FrameUpdateOf32Sources(benchmark::State& state) {
    World world;
    AudioSystem audio(world, AudioOutput::Null);
    world.AddSystem(&audio);
    for (int i = 0; i < 32; ++i) {
        // The scope stays open until clip, loop and spatialBlend are set, and closes before the
        // next source is made.
        World::ConstructionScope scope(world);
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->clip = SynthesisedClips()[static_cast<size_t>(i) % SynthesisedClips().size()];
        source->loop = true;
        source->spatialBlend = 1.0f;
    }
    for (auto _ : state)
        audio.LateFrame();
    // The audio system is declared after the world and so is destroyed first; it leaves the world
    // while both still exist.
    world.RemoveSystem(&audio);
}
BENCHMARK(BM_FrameUpdateOf32Sources)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseAllClips(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        std::vector<AudioClip> clips = SynthesiseClips();
        // Reset on each pass, so the counters below describe one set of clips and not the sum over
        // all iterations.
        samples = 0;
        for (const AudioClip& clip : clips)
            samples += clip.sampleCount();
        benchmark::DoNotOptimize(clips.data());
    }
    state.counters["clip_seconds"] = static_cast<double>(samples) / kAudioSampleRate;
    state.counters["clip_MB"] = static_cast<double>(samples * sizeof(float)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng
