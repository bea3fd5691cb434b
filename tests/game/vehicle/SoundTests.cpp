// The truck's running sounds: the idle loop carries a running engine off the pedal, the engine
// loop takes over with gas and rises in pitch with the revs, and a stopped engine is silent.

#include <gtest/gtest.h>

#include "TruckFixture.h"
#include "engine/audio/AudioSource.h"

namespace game::test {
namespace {

eng::AudioSource* Loop(TruckWorld& w, const char* name) {
    eng::Transform* holder = w.truck->transform()->Find("All Audio Sources");
    eng::Transform* sound = holder ? holder->Find(name) : nullptr;
    return sound ? sound->gameObject()->GetComponent<eng::AudioSource>() : nullptr;
}

TEST(TruckSounds, LoopsFollowTheEngineThePedalAndTheSpeed) {
    TruckWorld w;
    w.Seconds(3.0f);  // started and idling
    eng::AudioSource* engine = Loop(w, "engine_loop");
    eng::AudioSource* idle = Loop(w, "engine_idle");
    eng::AudioSource* wind = Loop(w, "wind");
    ASSERT_TRUE(engine && idle && wind && Loop(w, "brake"));
    EXPECT_TRUE(engine->loop);
    EXPECT_GT(idle->volume, engine->volume) << "idling: the idle loop is the louder";
    const float idlePitch = engine->pitch;

    w.car->gasInput = 1.0f;
    w.Seconds(4.0f);
    EXPECT_GT(engine->volume, idle->volume) << "on the gas: the engine loop is the louder";
    EXPECT_GT(engine->pitch, idlePitch) << "higher revs, higher pitch";
    EXPECT_GT(wind->volume, 0.0f) << "moving";

    w.car->gasInput = 0.0f;
    w.car->KillOrStartEngine();  // stopped
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(engine->volume, 0.0f);
    EXPECT_FLOAT_EQ(idle->volume, 0.0f);
}

}  // namespace
}  // namespace game::test
