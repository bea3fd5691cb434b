/*
 * Runs SoundManager in a bare world, with a horn and a music source under a truck, and checks the
 * volumes it sets and the playback it starts. A test moves the sliders by assigning `sliders`,
 * which the manager reads through its static `volumeSource`, and then steps frames until the next
 * volume pass copies the values to the sources.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/SoundManager.h"
#include "game/core/TargetFrameRate.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// At namespace scope so that the lambda given to `volumeSource` can read it without a capture. The
// fixture's constructor sets it again for each test.
SoundVolumes sliders;

class SoundManagerTest : public ::testing::Test {
protected:
    // Members are built in the order written: the world has to exist before objects are made in
    // it, and the truck before AddSource hangs the sources under it.
    eng::World world;
    eng::GameObject* truck = eng::GameObject::Create("Truck");
    SoundManager* sounds = truck->AddComponent<SoundManager>();
    eng::AudioSource* horn = AddSource("Horn", "horn");
    eng::AudioSource* music = AddSource("Music", "music");

    eng::AudioSource* AddSource(const char* name, const char* clip) {
        auto* source = eng::GameObject::Create(name, truck->transform())->AddComponent<eng::AudioSource>();
        source->playOnAwake = false;
        source->clip = eng::AudioClip::Find(clip);
        return source;
    }

    SoundManagerTest() {
        eng::GameObject::Create("Pacing")->AddComponent<TargetFrameRate>();
        sounds->Horn = horn;
        sounds->BGMusic = music;
        sliders = {0.3f, 0.6f};
        SoundManager::volumeSource = [] { return sliders; };
    }
    // The hook is static and would outlive the fixture, so it is taken out again here.
    ~SoundManagerTest() override { SoundManager::volumeSource = nullptr; }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 0.2 s is 12 frames even if the division
        // comes out slightly below 12.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            world.Frame(kFrame);
    }
};

TEST_F(SoundManagerTest, VolumesFollowTheSlidersEveryHalfSecondAndNotWhilePaused) {
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(horn->volume, 0.3f);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);

    sliders = {0.9f, 0.1f};
    // The first pass ran in the first frame. These 12 frames end 0.2 s after it, and the next 24
    // bring that to 0.6 s, past the half-second mark.
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(horn->volume, 0.3f) << "the next pass is 0.5 s after the last";
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(horn->volume, 0.9f);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);

    eng::Time::SetTimeScale(0.0f);
    sliders = {0.5f, 0.5f};
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(horn->volume, 0.9f) << "the volume loop stands still while paused";
}

TEST_F(SoundManagerTest, MusicVolumeFollowsEvenWithoutAHorn) {
    // The source itself is destroyed, where the last test here sets the field to null. Losing the
    // horn must not stop the pass before it reaches the music.
    eng::Destroy(horn->gameObject());
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    sliders = {1.0f, 0.2f};
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
}

TEST_F(SoundManagerTest, HornPlaysOnceAndPlayMusicFlipsPlayOnEnable) {
    sounds->PlayHorn();
    ASSERT_EQ(horn->voices().size(), 1u);
    EXPECT_FALSE(horn->voices().front().oneShot) << "the horn's own clip, once";
    EXPECT_FALSE(music->isPlaying());

    sounds->PlayMusic();
    // The flag only acts when the object is enabled, so it is switched off and on to show its
    // effect.
    music->gameObject()->SetActive(false);
    music->gameObject()->SetActive(true);
    EXPECT_TRUE(music->isPlaying()) << "music starts when enabled after the flip";
    sounds->PlayMusic();
    music->gameObject()->SetActive(false);
    music->gameObject()->SetActive(true);
    EXPECT_FALSE(music->isPlaying()) << "flipped back: enabling no longer starts it";

    sounds->Horn = nullptr;  // a truck without a horn or music stays quiet
    sounds->BGMusic = nullptr;
    sounds->PlayHorn();
    sounds->PlayMusic();
}

}  // namespace
}  // namespace game
