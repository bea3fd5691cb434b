/*
 * Checks the clips the engine synthesises against a table of name, length and looping: peak and
 * loudness, how the ends meet, and that a second synthesis gives the same samples. The looping
 * column decides which end check a clip gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace eng {
namespace {

struct Expected {
    const char* name;
    float seconds;
    bool loops;
};

// Every clip the game names, its length, and whether a source loops it.
const Expected kClips[] = {
    {"engine_loop", 1.0f, true}, {"engine_idle", 1.0f, true}, {"horn", 0.9f, false},
    {"crash", 1.4f, false},      {"skid", 1.0f, true},        {"wind", 4.0f, true},
    {"brake", 1.0f, true},       {"gear_shift", 0.2f, false}, {"engine_start", 1.8f, false},
    {"music", 8.0f, true},
};

// The sum is kept in double, since a clip has very many samples. samples must not be empty: the
// mean divides by its size.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

TEST(Synth, MakesEveryClipAtItsLengthAudibleAndWithinFullScale) {
    // The counts must match, so a clip added to the synth needs a row in the table.
    ASSERT_EQ(SynthesisedClips().size(), std::size(kClips));
    for (const Expected& e : kClips) {
        const AudioClip clip = AudioClip::Find(e.name);
        ASSERT_TRUE(clip.IsSet()) << e.name;
        EXPECT_EQ(clip.name(), e.name);
        EXPECT_NEAR(clip.length(), e.seconds, 1e-4f) << e.name;
        const std::vector<float>& s = clip.data->samples;
        float peak = 0.0f;
        for (float v : s)
            peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 1.0f) << e.name;
        EXPECT_GT(peak, 0.5f) << e.name;
        EXPECT_GT(Rms(s), 0.05f) << e.name << " is nearly silent";
    }
}

TEST(Synth, LoopsCloseWithoutAClickAndOneShotsStartAndEndQuiet) {
    for (const Expected& e : kClips) {
        const std::vector<float>& s = AudioClip::Find(e.name).data->samples;
        if (e.loops) {
            // The step from the last sample back to the first is no bigger than the
            // clip's own steps usually are: a click would be many times their size.
            std::vector<float> steps;
            // n samples give n - 1 inner steps; the seam is the one left out, from last to first.
            for (size_t i = 1; i < s.size(); ++i)
                steps.push_back(s[i] - s[i - 1]);
            const float seam = std::abs(s.front() - s.back());
            EXPECT_LE(seam, 4.0f * Rms(steps)) << e.name << ": seam step " << seam;
        } else {
            // A one-shot starts from silence and ends in it, so a first or last sample far from 0
            // would be heard as a click.
            EXPECT_LT(std::abs(s.front()), 0.01f) << e.name;
            EXPECT_LT(std::abs(s.back()), 0.01f) << e.name;
        }
    }
}

TEST(Synth, SameClipsEveryRun) {
    // Made afresh here and compared for exact equality, with no tolerance.
    const std::vector<AudioClip> again = SynthesiseClips();
    ASSERT_EQ(again.size(), SynthesisedClips().size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].data->samples, SynthesisedClips()[i].data->samples) << again[i].name();
}

}  // namespace
}  // namespace eng
