/*
 * Drives AudioSource through whole world frames and checks what reaches the mixer: how many voices
 * there are, their gain, and the samples they would give. Stop and UnPause change isPlaying at
 * once, while the voice list follows on the next frame, so tests run a frame before they count
 * voices. The fixture mixes without a device, so clip time is counted in frames and a half-second
 * clip lasts 30 of them. The device tests at the end build their own world, one with a driver that
 * cannot open and one with SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/WaitFor.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A half-second clip of constant level: what the mixer makes of it shows each voice's gain.
AudioClip HalfSecond(float level = 0.5f) {
    return AudioClip::Create("half_second", std::vector<float>(kAudioSampleRate / 2, level));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // volume and pause are static, shared by every AudioListener, so they are set before each test
    // and put back after it; a value left by one test would change what the next one hears.
    AudioSourceTest() {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
        world.AddSystem(&audio);
    }
    ~AudioSourceTest() override {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    // The 0.5 rounds to the nearest frame: 0.25 s is 15 frames, and a quotient of 14.9999 would
    // otherwise be cut to 14.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A source whose fields are set before it wakes, as a scene file sets them.
    AudioSource* Source(AudioClip clip, bool loop = false, bool playOnAwake = true) {
        // Awake waits until the scope closes at the return. Without it AddComponent would wake the
        // source at once, before clip and playOnAwake are set.
        World::ConstructionScope scope(world);
        GameObject* object = GameObject::Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        return source;
    }

    // What the mixer would play next, as the last frame left it.
    std::vector<float> Heard(int frames = 32) {
        // Mixing moves the voices on, so a copy is mixed and the real mixer keeps its place.
        Mixer copy = audio.mixer();
        std::vector<float> out(frames);
        copy.Mix(out.data(), frames);
        return out;
    }
    size_t VoiceCount() const { return audio.mixer().voices().size(); }

    World world;
    AudioSystem audio{world, AudioOutput::Null};
};

TEST_F(AudioSourceTest, PlayClipAtPointMakesAnObjectThatIsRemovedWhenTheSoundEnds) {
    AudioSource::PlayClipAtPoint(HalfSecond(), {1, 2, 3}, 0.8f);
    GameObject* object = GameObject::Find("One shot audio");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->transform()->position(), glm::vec3(1, 2, 3));
    // A Ref reads as null once the source is destroyed, which a plain pointer could not show.
    Ref<AudioSource> source = object->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);

    Seconds(0.25f);
    ASSERT_NE(source.get(), nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(VoiceCount(), 1u);

    Seconds(0.25f);
    Frames(2);  // the frame the sound ends in, and one to spare
    EXPECT_EQ(source.get(), nullptr);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(VoiceCount(), 0u);
}

// An Awake of a scene being loaded may play a sound at a point: the object is made inside
// the load's ConstructionScope and must still play and go.
TEST_F(AudioSourceTest, PlayClipAtPointDuringConstructionPlaysOnceWoken) {
    {
        World::ConstructionScope scope(world);
        AudioSource::PlayClipAtPoint(HalfSecond(), {0, 0, 0});
    }
    Ref<AudioSource> source = GameObject::Find("One shot audio")->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.55f);
    EXPECT_EQ(source.get(), nullptr);
}

TEST_F(AudioSourceTest, PlayingEndsWithTheClipUnlessItLoopsAndStopEndsItAtOnce) {
    AudioSource* once = Source(HalfSecond());
    AudioSource* looped = Source(HalfSecond(), true);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());

    Seconds(0.6f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    Seconds(1.5f);
    EXPECT_TRUE(looped->isPlaying()) << "a loop plays on past many lengths of its clip";

    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    Frames(1);
    EXPECT_EQ(VoiceCount(), 0u);

    once->Play();  // plays again from the start
    Seconds(0.4f);
    EXPECT_TRUE(once->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
    AudioSource* source = Source(HalfSecond());
    Seconds(0.4f);
    // Without a restart the clip would end at 0.5 s, only 0.1 s after this call. Restarted at 0.4
    // s, it ends at 0.9 s, between the two checks at 0.8 s and 1.0 s.
    source->Play();
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying()) << "0.8 s after the first start, 0.4 s after the second";
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    // Both clips loop, so a change in isPlaying can only come from enabling or disabling, not from
    // the clip running out.
    AudioSource* source = Source(HalfSecond(), true);
    AudioSource* quiet = Source(HalfSecond(), true, false);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(VoiceCount(), 1u);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    Frames(1);
    EXPECT_EQ(VoiceCount(), 0u);

    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource* source = Source(HalfSecond());
    // Half the clip is used up here. The second spent paused must not count, so 0.25 s is left:
    // 0.15 s after UnPause it still plays, and at 0.30 s it has ended.
    Seconds(0.25f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Seconds(1.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.15f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.15f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopStopsThemToo) {
    AudioSource* source =
        Source(AudioClip::Create("long", std::vector<float>(kAudioSampleRate * 3, 0.1f)));
    source->PlayOneShot(HalfSecond(0.2f), 0.5f);
    source->PlayOneShot(HalfSecond(0.2f), 0.5f);
    Frames(1);
    EXPECT_EQ(VoiceCount(), 3u);
    // The clip's 0.1 plus two one-shots of 0.2 at half volume: 0.1 + 0.1 + 0.1 = 0.3.
    EXPECT_NEAR(Heard()[0], 0.1f + 2 * 0.2f * 0.5f, 1e-6f);

    Seconds(0.6f);
    EXPECT_EQ(VoiceCount(), 1u) << "the one-shots ended, the clip goes on";
    EXPECT_TRUE(source->isPlaying());

    // No frame runs between these two calls, so Stop must also drop a one-shot that has not yet
    // been through a frame.
    source->PlayOneShot(HalfSecond(), 1.0f);
    source->Stop();
    Frames(1);
    EXPECT_EQ(VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySoundAndZeroSilencesWithoutStopping) {
    AudioSource* source = Source(HalfSecond(0.5f), true);
    source->volume = 0.8f;
    // The clip level 0.5 times the source volume 0.8 is 0.4, and the master scales that: 0.5 gives
    // 0.2.
    struct Case {
        float master, expected;
    } cases[] = {{1.0f, 0.4f}, {0.5f, 0.2f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        AudioListener::volume = c.master;
        Frames(2);  // one for the new gain, one for its ramp
        for (float s : Heard())
            ASSERT_NEAR(s, c.expected, 1e-6f) << "master " << c.master;
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, SoundRunsOnFrameTimeAndListenerPauseHoldsIt) {
    AudioSource* source = Source(HalfSecond());
    Time::SetTimeScale(0.0f);
    Seconds(0.6f);
    EXPECT_FALSE(source->isPlaying()) << "a stopped game clock does not hold the sound";
    // The time scale is static state too; it goes back to 1 before the listener pause is tried on
    // its own.
    Time::SetTimeScale(1.0f);

    source->Play();
    AudioListener::pause = true;
    Seconds(1.0f);
    // A listener pause leaves isPlaying true, unlike AudioSource::Pause, and the second that
    // passes uses up none of the half-second clip.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Heard(), std::vector<float>(32, 0.0f));
    AudioListener::pause = false;
    Seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceDropsItsVoice) {
    AudioSource* first = Source(HalfSecond(), true);
    Source(HalfSecond(), true);
    Frames(1);
    ASSERT_EQ(VoiceCount(), 2u);
    Destroy(first->gameObject());
    Frames(2);
    EXPECT_EQ(VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceFromTheListener) {
    AudioSource* source = Source(HalfSecond(1.0f), true);
    source->transform()->SetPosition({10, 0, 0});
    struct Case {
        bool listener;
        float blend;
        float expected;  // gain
    } cases[] = {
        {false, 1.0f, 1.0f},  // no listener: no fading
        {true, 0.0f, 1.0f},   // a 2D source
        {true, 1.0f, 0.1f},   // minDistance 1 / 10 m
        {true, 0.5f, 0.55f},  // halfway between
    };
    GameObject* ears = GameObject::Create("Camera");
    auto* listener = ears->AddComponent<AudioListener>();
    for (const Case& c : cases) {
        listener->SetEnabled(c.listener);
        source->spatialBlend = c.blend;
        // One frame is enough here: params.gain is the gain asked for, not the ramped one that the
        // samples show.
        Frames(1);
        ASSERT_EQ(VoiceCount(), 1u);
        EXPECT_NEAR(audio.mixer().voices()[0].params.gain, c.expected, 1e-5f)
            << "listener " << c.listener << " blend " << c.blend;
    }
    // Distance stops counting at 5 m, so the 3D part is 1 / 5 = 0.2, and at the last case's blend
    // of 0.5 the gain is 0.6.
    source->maxDistance = 5.0f;
    Frames(1);
    EXPECT_NEAR(audio.mixer().voices()[0].params.gain, 0.5f + 0.5f * 0.2f, 1e-5f)
        << "no fading past maxDistance";
}

TEST_F(AudioSourceTest, PlayingOnAnInactiveSourceWarnsAndPlaysNothing) {
    AudioSource* source = Source(HalfSecond(), false, false);
    source->gameObject()->SetActive(false);
    std::vector<std::string> lines;
    Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    source->Play();
    // An unset clip on the same inactive source: one line comes out, and it is about the clip.
    source->PlayOneShot(AudioClip{}, 1.0f);
    // The old sink goes back before the checks, so a failing ASSERT cannot leave the log pointing
    // at a local vector.
    Log::SetSink(previous);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Speaker"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("without a clip"), std::string::npos) << lines[1];
}

TEST(AudioSystemDevice, FallsBackToSilentMixingWithOneLogLineWhenNoDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    World world;
    AudioSystem audio(world, AudioOutput::Device);
    Log::SetSink(previous);
    // The driver is chosen in the AudioSystem constructor, so the variable can go now and does not
    // reach later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("audio"), std::string::npos) << lines[0];

    world.AddSystem(&audio);
    AudioSource::PlayClipAtPoint(HalfSecond(), {0, 0, 0});
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr) << "sounds still end without a device";
    world.RemoveSystem(&audio);
}

// SDL's dummy driver runs a real audio thread that asks the mixer for buffers at the pace of
// a sound card, without any sound hardware: the device path, its lock and its hand-over of
// ended sounds are exercised as in the game.
TEST(AudioSystemDevice, MixesOnTheAudioThreadAndHandsEndedSoundsBack) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    AudioSystem audio(world, AudioOutput::Device);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio.hasDevice());
    world.AddSystem(&audio);

    AudioSource::PlayClipAtPoint(
        AudioClip::Create("tick", std::vector<float>(kAudioSampleRate / 20, 0.5f)), {0, 0, 0});
    // A 50 ms sound, mixed on the audio thread in wall-clock time.
    test::WaitFor([&] {
        // The condition runs a frame on each try, because the game side takes over ended sounds
        // and removes the object in world.Frame.
        world.Frame(kFrame);
        return GameObject::Find("One shot audio") == nullptr;
    });
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    world.RemoveSystem(&audio);
}

}  // namespace
}  // namespace eng
