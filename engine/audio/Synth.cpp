#include "engine/audio/Synth.h"

// Sections: 1. building blocks (wavetables, noise, filters, fades)
//           2. the vehicle's clips   3. the music   4. the list
//
// Loops are seamless by construction: tonal loops use only whole-hertz frequencies over a
// whole number of seconds, so every partial ends where it began; noise loops are filtered
// circularly (the filter runs over the clip once to reach the state its end leaves, then
// again for the output); the music writes its notes modulo the loop's length, so the last
// bar's tails ring on into the first.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace eng {

namespace {

// ---- 1. Building blocks

constexpr double kRate = kAudioSampleRate;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}
double TimeOf(size_t sample) {
    constexpr double kSecondsPerSample = 1.0 / kRate;  // a product: cheaper than dividing
    return static_cast<double>(sample) * kSecondsPerSample;
}

// One cycle of a periodic wave, read at any phase: sum_k amplitudes[k] sin(2 pi (k cycles +
// phases[k])), k from 1. The generators read tones millions of times at start; a table read
// costs one lookup for a whole stack of overtones, where std::sin would cost a call per
// overtone. The phase becomes a 32-bit fixed-point fraction of a cycle (the integer
// conversion wraps whole cycles away, negative ones too): the top 12 bits index the table,
// the rest interpolate.
class Wavetable {
public:
    explicit Wavetable(std::initializer_list<float> amplitudes, std::vector<float> phases = {}) {
        phases.resize(amplitudes.size(), 0.0f);
        for (uint32_t i = 0; i <= kSize; ++i) {
            const double x = static_cast<double>(i) / kSize;
            double sum = 0.0;
            int k = 1;
            for (float a : amplitudes) {
                sum += a * std::sin(2.0 * kPi * (k * x + phases[k - 1]));
                ++k;
            }
            table_[i] = static_cast<float>(sum);
        }
    }
    float operator()(double cycles) const {
        const auto phase = static_cast<uint32_t>(static_cast<int64_t>(cycles * 4294967296.0));
        const uint32_t i = phase >> kFractionBits;
        const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) *
                           (1.0f / (1u << kFractionBits));
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

private:
    static constexpr uint32_t kIndexBits = 12;
    static constexpr uint32_t kSize = 1u << kIndexBits;
    static constexpr uint32_t kFractionBits = 32 - kIndexBits;
    std::array<float, kSize + 1> table_;
};

// sin(2 pi cycles). Made before main: the clips are first made from the running program,
// never from another static initialiser.
const Wavetable kSine({1.0f});

inline float Sine(double cycles) {
    return kSine(cycles);
}

// White noise in -1..1 from a fixed seed, so every run makes the same clips (and the
// game's own seeded Random is left alone).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float operator()() {
        state_ ^= state_ << 13;  // xorshift32
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

Samples WhiteNoise(size_t count, uint32_t seed) {
    Noise noise(seed);
    Samples out(count);
    for (float& s : out)
        s = noise();
    return out;
}

// One-pole low-pass at `cutoff` Hz. With `loop`, the filter first runs over the clip to
// reach the state the clip's end leaves, so the output's end flows into its start.
Samples LowPass(const Samples& in, double cutoff, bool loop) {
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoff / kRate));
    float y = 0.0f;
    if (loop)
        for (float x : in)
            y += a * (x - y);
    Samples out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        y += a * (in[i] - y);
        out[i] = y;
    }
    return out;
}

// Two one-pole stages: 12 dB an octave above the cutoff.
Samples LowPass2(const Samples& in, double cutoff, bool loop) {
    return LowPass(LowPass(in, cutoff, loop), cutoff, loop);
}

// What the low-pass takes away: the part of the signal above `cutoff`.
Samples HighPass(const Samples& in, double cutoff, bool loop) {
    Samples out = LowPass(in, cutoff, loop);
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = in[i] - out[i];
    return out;
}

void Normalise(Samples& samples, float peak) {
    float highest = 0.0f;
    for (float s : samples)
        highest = std::max(highest, std::abs(s));
    if (highest <= 0.0f) return;
    const float scale = peak / highest;
    for (float& s : samples)
        s *= scale;
}

// Linear fades at both ends of a one-shot, so it starts and stops without a click.
void FadeEnds(Samples& samples, double fadeIn, double fadeOut) {
    const size_t in = std::min(SampleCount(fadeIn), samples.size());
    const size_t out = std::min(SampleCount(fadeOut), samples.size());
    for (size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// ---- 2. The vehicle's clips

// Exhaust-like overtone balance: a strong second and third harmonic over the firing tone.
constexpr std::initializer_list<float> kEngineHarmonics = {1.0f, 0.8f,  0.6f, 0.35f, 0.3f,
                                                           0.2f, 0.15f, 0.1f, 0.08f, 0.06f};

// The engine's overtones at phases of its own (a seed per engine), as real exhausts are.
Wavetable EngineWave(uint32_t seed) {
    Noise noise(seed);
    std::vector<float> phases(kEngineHarmonics.size());
    for (float& p : phases)
        p = 0.5f * (noise() + 1.0f);
    return Wavetable(kEngineHarmonics, std::move(phases));
}

// A running engine: the harmonics of its firing frequency (Hz), a pulse at half the firing
// rate (cylinders that do not fire quite alike; `lope` 0..1 is how uneven) and a little
// low-passed rumble. One second of whole-hertz tones: the clip loops seamlessly.
Samples EngineLoop(int firingHz, float lope, float rumble, uint32_t seed) {
    const size_t count = SampleCount(1.0);
    const Wavetable engine = EngineWave(seed);
    Samples noise = LowPass2(WhiteNoise(count, seed + 1), 250.0, true);
    Normalise(noise, 1.0f);
    Samples out(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        const float pulse = 1.0f + lope * Sine(0.5 * firingHz * t);
        out[i] = pulse * (engine(firingHz * t) + rumble * noise[i]);
    }
    Normalise(out, 0.9f);
    return out;
}

// Two horn tones a major third apart (C#4 and F4), each a bright buzzy
// stack, lightly saturated like a pressed reed.
Samples Horn() {
    const size_t count = SampleCount(0.9);
    const Wavetable buzz(
        {1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.17f, 0.14f, 0.12f, 0.11f, 0.1f, 0.09f, 0.08f});
    Samples out(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        const float tones = buzz(277.0 * t) + buzz(349.0 * t);
        out[i] = std::tanh(0.6f * tones);
    }
    FadeEnds(out, 0.02, 0.1);
    Normalise(out, 0.9f);
    return out;
}

// An impact: a bright noise burst, a low thump falling in pitch, ringing inharmonic metal,
// and two smaller bursts of falling debris.
Samples Crash() {
    const size_t count = SampleCount(1.4);
    const Samples noise = LowPass(WhiteNoise(count, 0xC2A5), 3000.0, false);
    const float metal[] = {437.0f, 1013.0f, 1587.0f, 2251.0f, 3119.0f};
    Samples out(count);
    double thumpPhase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        const double thumpHz = 40.0 + 30.0 * std::exp(-t / 0.08);
        thumpPhase += thumpHz / kRate;
        float s = 1.6f * noise[i] * static_cast<float>(std::exp(-t / 0.15));
        s += 0.8f * Sine(thumpPhase) * static_cast<float>(std::exp(-t / 0.1));
        float ring = 0.0f;
        for (size_t k = 0; k < std::size(metal); ++k)
            ring += Sine(metal[k] * t + 0.13 * k) / (k + 1.0f);
        s += 0.25f * ring * static_cast<float>(std::exp(-t / 0.35));
        for (double debris : {0.22, 0.45})
            if (t >= debris)
                s += 0.7f * noise[i] * static_cast<float>(std::exp(-(t - debris) / 0.05));
        out[i] = s;
    }
    FadeEnds(out, 0.002, 0.05);
    Normalise(out, 0.95f);
    return out;
}

// Tyre squeal: a 1100 Hz tone with a 7 Hz vibrato of +-25 Hz and a 3 Hz swell, over band
// noise. The vibrato's phase, 1100 t + (25 / (2 pi 7)) (1 - cos(2 pi 7 t)), is whole at
// t = 1 s, so the loop closes.
Samples Skid() {
    const size_t count = SampleCount(1.0);
    const Samples band = HighPass(LowPass(WhiteNoise(count, 0x5C1D), 4000.0, true), 800.0, true);
    const double vibratoCycles = 25.0 / (2.0 * kPi * 7.0);
    const Wavetable squeal({1.0f, 0.3f});
    Samples out(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        const double cycles = 1100.0 * t + vibratoCycles * (1.0 - Sine(7.0 * t + 0.25));
        const float swell = 0.75f + 0.25f * Sine(3.0 * t);
        out[i] = swell * squeal(cycles) + 0.6f * band[i];
    }
    Normalise(out, 0.8f);
    return out;
}

// Rushing air: deep low-passed noise with gusts at 0.5 and 0.25 Hz (whole cycles in 4 s).
Samples Wind() {
    const size_t count = SampleCount(4.0);
    Samples out = LowPass2(WhiteNoise(count, 0x3141), 500.0, true);
    Normalise(out, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        out[i] *= 0.65f + 0.25f * Sine(0.5 * t) + 0.1f * Sine(0.25 * t + 0.2);
    }
    Normalise(out, 0.8f);
    return out;
}

// Brake hiss: noise above 2.5 kHz with a faint 2400 Hz squeal swelling four times a second.
Samples Brake() {
    const size_t count = SampleCount(1.0);
    Samples out = HighPass(WhiteNoise(count, 0xB2A7), 2500.0, true);
    Normalise(out, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        out[i] = 0.6f * out[i] + 0.25f * (0.5f + 0.5f * Sine(4.0 * t)) * Sine(2400.0 * t);
    }
    Normalise(out, 0.7f);
    return out;
}

// A gearbox click: a sharp tick of noise over a short 180 Hz knock.
void AddClick(Samples& out, double start, float gain, const Samples& noise) {
    for (size_t i = SampleCount(start); i < out.size(); ++i) {
        const double t = TimeOf(i) - start;
        out[i] += gain * (noise[i] * static_cast<float>(std::exp(-t / 0.004)) +
                          0.7f * Sine(180.0 * t) * static_cast<float>(std::exp(-t / 0.025)));
    }
}

// Out of gear, then a firmer click into the next one.
Samples GearShift() {
    Samples out(SampleCount(0.2));
    const Samples noise = LowPass(WhiteNoise(out.size(), 0x6EA2), 5000.0, false);
    AddClick(out, 0.0, 0.6f, noise);
    AddClick(out, 0.085, 1.0f, noise);
    FadeEnds(out, 0.0005, 0.02);
    Normalise(out, 0.9f);
    return out;
}

// Firing frequency (Hz) of the engine catching at 0.7 s: up to a 38 Hz flare by 1.0 s,
// then settling toward the 26 Hz of engine_idle.
double CatchingFiringHz(double t) {
    if (t < 1.0) return 14.0 + 24.0 * (t - 0.7) / 0.3;
    return 26.0 + 12.0 * std::exp(-(t - 1.0) / 0.2);
}

// The starter cranking (a whining motor pulsed at 9 Hz by the compressions), then the
// engine catching and its revs settling to idle.
Samples EngineStart() {
    const size_t count = SampleCount(1.8);
    const Wavetable engine = EngineWave(0xE5);
    const Wavetable starter({1.0f, 0.5f, 0.3f});
    const Samples rumble = LowPass2(WhiteNoise(count, 0xE6), 250.0, false);
    Samples out(count);
    double firingCycles = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = TimeOf(i);
        const float crank = 0.5f + 0.5f * Sine(9.0 * t);
        const float starterLevel = static_cast<float>(std::clamp((0.9 - t) / 0.15, 0.0, 1.0));
        float s = starterLevel * (0.3f * starter(180.0 * t) + 2.0f * rumble[i]) *
                  (0.35f + 0.65f * crank * crank);
        if (t >= 0.7) {
            firingCycles += CatchingFiringHz(t) / kRate;
            const float level = static_cast<float>(std::min((t - 0.7) / 0.15, 1.0));
            s += level * engine(firingCycles);
        }
        out[i] = s;
    }
    FadeEnds(out, 0.01, 0.08);
    Normalise(out, 0.9f);
    return out;
}

// ---- 3. The music

constexpr double kBeat = 0.5;  // s: 120 beats a minute
constexpr int kBars = 4;
constexpr double kBar = 4 * kBeat;

double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Note {
    double start;     // s from the loop's start
    double duration;  // s, the release included
    int midi;
    float gain;
    double attack;   // s
    double release;  // s, at the note's end
    double decay;    // s, the time constant of the fall after the attack; 0: held
};

// Adds a note to a loop buffer, wrapping past its end to its start.
void AddNote(Samples& loop, const Note& note, const Wavetable& timbre) {
    const double hz = MidiHz(note.midi);
    const size_t first = SampleCount(note.start);
    const size_t length = SampleCount(note.duration);
    // The decay after the attack, one sample's worth of it at a time.
    const double fall = note.decay > 0.0 ? std::exp(-1.0 / (note.decay * kRate)) : 1.0;
    const double perAttack = 1.0 / note.attack, perRelease = 1.0 / note.release;
    double decay = 1.0;
    size_t at = first % loop.size();
    for (size_t i = 0; i < length; ++i) {
        const double t = TimeOf(i);
        double envelope = std::min(t * perAttack, 1.0);
        envelope *= std::clamp((note.duration - t) * perRelease, 0.0, 1.0);
        if (t > note.attack) decay *= fall;
        loop[at] += note.gain * static_cast<float>(envelope * decay) * timbre(hz * t);
        if (++at == loop.size()) at = 0;
    }
}

// A hi-hat: a 50 ms tick of the noise's steepest part (sample-to-sample differences).
void AddHat(Samples& loop, double start, Noise& noise) {
    const size_t first = SampleCount(start);
    float previous = 0.0f;
    for (size_t i = 0; i < SampleCount(0.05); ++i) {
        const float white = noise();
        loop[(first + i) % loop.size()] +=
            0.08f * (white - previous) * static_cast<float>(std::exp(-TimeOf(i) / 0.015));
        previous = white;
    }
}

// I - V - vi - IV in C, one bar each: a soft pad, a bass on beats one and three, an
// arpeggio in eighths an octave up, and a hi-hat on the off-beats.
Samples Music() {
    struct Chord {
        int notes[3];  // MIDI
        int bass;
    };
    const Chord chords[kBars] = {
        {{60, 64, 67}, 36}, {{55, 59, 62}, 43}, {{57, 60, 64}, 45}, {{53, 57, 60}, 41}};
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Samples loop(SampleCount(kBars * kBar));
    Noise hatNoise(0x4A7);
    const Wavetable pad({1.0f, 0.35f, 0.15f}), bass({1.0f, 0.5f, 0.25f}), pluck({1.0f, 0.2f});
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kBar;
        const Chord& chord = chords[bar];
        for (int note : chord.notes)
            AddNote(loop, {barStart, kBar + 0.3, note, 0.12f, 0.25, 0.5, 0.0}, pad);
        for (int beat : {0, 2})
            AddNote(loop, {barStart + beat * kBeat, 0.45, chord.bass, 0.35f, 0.005, 0.1, 0.25},
                    bass);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = chord.notes[arpeggio[eighth]] + 12;
            AddNote(loop, {barStart + eighth * kBeat / 2, 0.24, note, 0.1f, 0.005, 0.05, 0.12},
                    pluck);
        }
        for (int beat = 0; beat < 4; ++beat)
            AddHat(loop, barStart + (beat + 0.5) * kBeat, hatNoise);
    }
    Normalise(loop, 0.7f);
    return loop;
}

}  // namespace

// ---- 4. The list

std::vector<AudioClip> SynthesiseClips() {
    std::vector<AudioClip> clips;
    clips.push_back(AudioClip::Create("engine_loop", EngineLoop(40, 0.2f, 0.15f, 0x40)));
    clips.push_back(AudioClip::Create("engine_idle", EngineLoop(26, 0.45f, 0.25f, 0x26)));
    clips.push_back(AudioClip::Create("horn", Horn()));
    clips.push_back(AudioClip::Create("crash", Crash()));
    clips.push_back(AudioClip::Create("skid", Skid()));
    clips.push_back(AudioClip::Create("wind", Wind()));
    clips.push_back(AudioClip::Create("brake", Brake()));
    clips.push_back(AudioClip::Create("gear_shift", GearShift()));
    clips.push_back(AudioClip::Create("engine_start", EngineStart()));
    clips.push_back(AudioClip::Create("music", Music()));
    return clips;
}

const std::vector<AudioClip>& SynthesisedClips() {
    static const std::vector<AudioClip> clips = SynthesiseClips();
    return clips;
}

}  // namespace eng
