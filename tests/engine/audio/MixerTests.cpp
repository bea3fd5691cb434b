/*
 * Tests the mixer on its own by handing it voices and reading the samples it makes. Update takes
 * the full list of voices that should sound and gives back the ids of those that have ended, while
 * Mix and Advance move the voices on, with and without output. Constant clips show gain, and ramps
 * show position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"

namespace eng {
namespace {

std::shared_ptr<const AudioClipData> Clip(std::vector<float> samples) {
    return AudioClip::Create("test", std::move(samples)).data;
}

std::shared_ptr<const AudioClipData> Constant(float value, size_t count) {
    return Clip(std::vector<float>(count, value));
}

// samples[i] = i / 1000: what a voice reads shows exactly where it is in the clip.
std::shared_ptr<const AudioClipData> Ramp(size_t count) {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(i) / 1000.0f;
    return Clip(std::move(samples));
}

VoiceParams Voice(VoiceId id, std::shared_ptr<const AudioClipData> clip, float gain = 1.0f,
                  float pitch = 1.0f, bool loop = false) {
    return VoiceParams{id, std::move(clip), gain, pitch, loop, false};
}

// The list replaces the one before it: a voice that is missing stops, a new id starts at 0 and a
// known id goes on.
std::vector<VoiceId> Update(Mixer& mixer, std::vector<VoiceParams> voices) {
    std::vector<VoiceId> finished;
    mixer.Update(voices, finished);
    return finished;
}

std::vector<float> Mix(Mixer& mixer, int frames) {
    std::vector<float> out(frames, 99.0f);  // Mix must overwrite, not add to, what is there
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, ScalesEachVoiceByItsGainAndTheSumByTheMasterVolume) {
    struct Case {
        float gain, master, expected;
    } cases[] = {
        {1.0f, 1.0f, 0.5f},   // a 0.5 clip as it is
        {0.5f, 1.0f, 0.25f},  // source volume
        {1.0f, 0.5f, 0.25f},  // master volume
        {0.8f, 0.5f, 0.2f},   // both multiply
        {1.0f, 0.0f, 0.0f},   // master 0 silences
        {1.0f, 3.0f, 0.5f},   // master above 1 is taken as 1
        {1.0f, -1.0f, 0.0f},  // and below 0 as 0
    };
    // Each case has a new mixer, as a new voice starts at its full gain; a change to a known voice
    // would ramp and spoil the first samples.
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.SetMasterVolume(c.master);
        Update(mixer, {Voice(1, Constant(0.5f, 100), c.gain)});
        for (float s : Mix(mixer, 16))
            ASSERT_FLOAT_EQ(s, c.expected) << "gain " << c.gain << " master " << c.master;
    }
}

TEST(Mixer, SumsVoicesAndClampsTheSumToFullScale) {
    Mixer mixer;
    Update(mixer, {Voice(1, Constant(0.3f, 100)), Voice(2, Constant(0.2f, 100))});
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.5f);

    Update(mixer, {Voice(3, Constant(0.8f, 100)), Voice(4, Constant(0.8f, 100))});
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 1.0f);
    Update(mixer, {Voice(5, Constant(-0.8f, 100)), Voice(6, Constant(-0.8f, 100))});
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], -1.0f);
    // The master volume applies before the clamp: 1.6 x 0.5 is not clipped.
    mixer.SetMasterVolume(0.5f);
    // The new master holds from the first sample, where a changed voice gain would ramp.
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], -0.8f);
}

TEST(Mixer, PitchResamplesWithLinearInterpolation) {
    struct Case {
        float pitch;
        std::vector<float> expected;  // the first output samples, in thousandths
    } cases[] = {
        {1.0f, {0, 1, 2, 3, 4}},
        {0.5f, {0, 0.5f, 1, 1.5f, 2}},  // half speed: every other sample is between two
        {2.0f, {0, 2, 4, 6, 8}},        // double speed skips samples
        {0.25f, {0, 0.25f, 0.5f, 0.75f, 1}},
    };
    // Output sample i reads the clip at i x pitch. At 0.5, sample 3 reads position 1.5, halfway
    // between 0.001 and 0.002.
    for (const Case& c : cases) {
        Mixer mixer;
        Update(mixer, {Voice(1, Ramp(100), 1.0f, c.pitch)});
        std::vector<float> out = Mix(mixer, 5);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i] / 1000.0f, 1e-6f)
                << "pitch " << c.pitch << " sample " << i;
    }
}

TEST(Mixer, OneShotEndsAfterItsLastSampleAndIsReportedOnce) {
    Mixer mixer;
    Update(mixer, {Voice(7, Ramp(10), 1.0f, 2.0f)});
    std::vector<float> out = Mix(mixer, 8);
    // Double speed: five samples of the clip (0, 2, 4, 6, 8), then silence.
    EXPECT_NEAR(out[4], 0.008f, 1e-6f);
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;

    // Voice 7 is still in the list, as the caller has not yet heard that it ended. It is reported
    // and dropped, not started again, and the next Update has nothing to report.
    EXPECT_EQ(Update(mixer, {Voice(7, Ramp(10))}), std::vector<VoiceId>{7});
    EXPECT_TRUE(mixer.voices().empty());
    EXPECT_TRUE(Update(mixer, {}).empty());
}

TEST(Mixer, LoopWrapsAndInterpolatesAcrossTheSeam) {
    const auto clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    Mixer mixer;
    Update(mixer, {Voice(1, clip, 1.0f, 1.0f, true)});
    const std::vector<float> straight = Mix(mixer, 9);
    const float once[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(straight[i], once[i]) << i;

    // At 1.5 the positions are 0, 1.5, 3, 4.5 -> 0.5, 2, 3.5 -> ...: position 3.5 lies
    // between the last sample and the first.
    Mixer stepped;
    // Position 3.5 gives the mean of 0.4 and 0.1, which is 0.25. The next step, 5, wraps to 1 and
    // reads 0.2.
    Update(stepped, {Voice(1, clip, 1.0f, 1.5f, true)});
    const std::vector<float> out = Mix(stepped, 7);
    const float expected[] = {0.1f, 0.25f, 0.4f, 0.15f, 0.3f, 0.25f, 0.2f};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_TRUE(Update(stepped, {Voice(1, clip, 1.0f, 1.5f, true)}).empty()) << "a loop never ends";
}

TEST(Mixer, UpdateKeepsPositionsOfKnownVoicesAndStartsNewOnes) {
    const auto ramp = Ramp(100);
    Mixer mixer;
    Update(mixer, {Voice(1, ramp)});
    Mix(mixer, 10);
    // Voice 1 goes on at sample 10 with its new gain; voice 2 starts at 0.
    Update(mixer, {Voice(1, ramp, 0.5f), Voice(2, Constant(0.25f, 100))});
    Mix(mixer, 64);  // the gain ramps to 0.5 over this buffer
    // 10 + 64 samples are behind voice 1, so it reads 0.074: 0.5 x 0.074 + 0.25 = 0.287.
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.5f * 0.074f + 0.25f, 1e-6f);

    // A voice left out of the list stops.
    Update(mixer, {Voice(2, Constant(0.25f, 100))});
    ASSERT_EQ(mixer.voices().size(), 1u);
    EXPECT_EQ(mixer.voices()[0].params.id, 2u);
}

TEST(Mixer, GainChangeRampsOverOneBuffer) {
    Mixer mixer;
    Update(mixer, {Voice(1, Constant(1.0f, 1000))});
    // No Mix runs between the two updates, yet the voice is known and its gain ramps. Over four
    // samples from 1 to 0 each takes a quarter off, the first included: 0.75, 0.5, 0.25, 0, so the
    // last one reaches the new gain.
    Update(mixer, {Voice(1, Constant(1.0f, 1000), 0.0f)});
    const std::vector<float> ramp = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(ramp[0], 0.75f);
    EXPECT_FLOAT_EQ(ramp[1], 0.5f);
    EXPECT_FLOAT_EQ(ramp[3], 0.0f);
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.0f);
}

TEST(Mixer, PausedVoicesAndAPausedMixerHoldTheirPlace) {
    const auto ramp = Ramp(100);
    Mixer mixer;
    VoiceParams held = Voice(1, ramp);
    held.paused = true;
    Update(mixer, {held});
    EXPECT_EQ(Mix(mixer, 4)[0], 0.0f);
    mixer.Advance(50);
    Update(mixer, {Voice(1, ramp)});
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.0f) << "the voice starts where it was held: at 0";

    mixer.SetPaused(true);
    EXPECT_EQ(Mix(mixer, 4), std::vector<float>(4, 0.0f));
    mixer.Advance(50);
    mixer.SetPaused(false);
    // Samples 0 to 3 were mixed before the pause, so the next is sample 4; neither the silent Mix
    // nor Advance moved it.
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.004f, 1e-6f);
}

TEST(Mixer, AdvanceMovesVoicesAsFarAsMixing) {
    const auto ramp = Ramp(300);
    Mixer mixed, advanced;
    for (Mixer* m : {&mixed, &advanced})
        Update(*m, {Voice(1, ramp, 1.0f, 1.3f, true), Voice(2, ramp, 1.0f, 0.7f)});
    for (int i = 0; i < 5; ++i)
        Mix(mixed, 97);
    // 485 frames in one step. Voice 1 goes 630.5 samples and wraps twice to 30.5; voice 2 would be
    // at 339.5, past its 300, so both mixers must also agree that it has ended.
    advanced.Advance(5 * 97);
    const std::vector<float> a = Mix(mixed, 32), b = Mix(advanced, 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
}

TEST(Mixer, EmptyClipEndsAtOnceAndZeroPitchHolds) {
    Mixer mixer;
    Update(mixer, {Voice(1, Clip({})), Voice(2, Ramp(10), 1.0f, 0.0f, false)});
    Mix(mixer, 8);
    mixer.Advance(1000);
    // At pitch 0 the position never moves, so 1008 frames do not end voice 2; an empty clip has no
    // sample to play and ends.
    EXPECT_EQ(Update(mixer, {Voice(1, Clip({})), Voice(2, Ramp(10), 1.0f, 0.0f)}),
              std::vector<VoiceId>{1});
}

}  // namespace
}  // namespace eng
