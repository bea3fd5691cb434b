// The ground kind under the car and the cosmetic parts: sounds, smoke, wheel models, body
// lean, dents and dashboard needles. The engine, idle, wind and brake loops, the gear-shift,
// engine-start and crash sounds play; the dashboard keeps its needle angles in fields, and
// smoke, wheel models and dents do nothing yet: each is the place where that work hooks in.

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HeightfieldCollider.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/TerrainSurface.h"

namespace game {

namespace {
// Ground materials, compared by the name of the collider's own copy of its material.
constexpr const char* kGrassMaterial = "DRVGrassPhysics (Instance)";
constexpr const char* kSandMaterial = "DRVSandPhysics (Instance)";

float Fraction(float value, float low, float high) {
    return high > low ? std::clamp((value - low) / (high - low), 0.0f, 1.0f) : 0.0f;
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// One-shot sounds get a source of their own under "All Audio Sources", removed when done.
void PlayOneShot(eng::GameObject* holder, const char* clipName, float volume) {
    if (!holder) return;
    const eng::AudioClip clip = eng::AudioClip::Find(clipName);
    eng::GameObject* sound = eng::GameObject::Create(clipName, holder->transform());
    auto* source = sound->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->Play();
    eng::Destroy(sound, clip.length());
}

// A looping source under the holder, silent until the sound step gives it a volume. Other
// cars' loops fade with distance; the player's truck is heard alike wherever the camera is.
eng::AudioSource* MakeLoop(eng::GameObject* holder, const char* clipName, bool fadesWithDistance) {
    eng::GameObject* sound = eng::GameObject::Create(clipName, holder->transform());
    auto* source = sound->AddComponent<eng::AudioSource>();
    source->clip = eng::AudioClip::Find(clipName);
    source->loop = true;
    source->volume = 0.0f;
    source->spatialBlend = fadesWithDistance ? 1.0f : 0.0f;
    source->minDistance = 10.0f;
    source->maxDistance = 150.0f;
    return source;
}

void SetLoop(const eng::Ref<eng::AudioSource>& loop, float volume, float pitch = 1.0f) {
    if (eng::AudioSource* source = loop.get()) {
        source->volume = volume;
        source->pitch = pitch;
    }
}

// Impacts at or above this speed of one body against the other (m/s) crash at full volume.
constexpr float kLoudestCrashSpeed = 15.0f;
}  // namespace

// The ground of the first grounded wheel: its material, or on a terrain (when the truck reads
// painted layers) the layer weighing more than half under the wheel: 1 sand, 2 grass.
void DRVCarControllerV2::GroundKind() {
    _groundMaterial = GroundMaterial::Asphalt;
    for (const auto& wheel : allWheels_) {
        eng::WheelHit hit;
        if (!wheel || !wheel->GetGroundHit(hit) || !hit.collider) continue;
        const std::string& material = hit.collider->material().name;
        if (material == kGrassMaterial) _groundMaterial = GroundMaterial::Grass;
        if (material == kSandMaterial) _groundMaterial = GroundMaterial::Sand;
        if (UseTerrainSplatMapForGroundPhysic &&
            dynamic_cast<const eng::HeightfieldCollider*>(hit.collider)) {
            const std::vector<float> mix = TerrainSurface::GetTextureMix(wheel->transform()->position());
            if (mix.size() > 1 && mix[1] > 0.5f) _groundMaterial = GroundMaterial::Sand;
            if (mix.size() > 2 && mix[2] > 0.5f) _groundMaterial = GroundMaterial::Grass;
        }
        return;
    }
}

void DRVCarControllerV2::CreateSoundsAndEffects() {
    eng::GameObject* holder = audioSources_.get();
    engineSound_ = MakeLoop(holder, "engine_loop", AIController);
    idleSound_ = MakeLoop(holder, "engine_idle", AIController);
    windSound_ = MakeLoop(holder, "wind", AIController);
    brakeSound_ = MakeLoop(holder, "brake", AIController);
}

// The visible wheels follow their colliders through the physics module's wheel models.
void DRVCarControllerV2::WheelModels() {}

void DRVCarControllerV2::WheelCamber() {}

void DRVCarControllerV2::Sounds() {
    const float revs = Fraction(engineRPM, minEngineRPM, maxEngineRPM);
    engineSoundPitch = Lerp(minEngineSoundPitch, maxEngineSoundPitch, revs);
    engineSoundVolume =
        engineRunning ? Lerp(minEngineSoundVolume, maxEngineSoundVolume, std::clamp(gasInput, 0.0f, 1.0f)) : 0.0f;
    windSoundVolume = maxWindSoundVolume * Fraction(speed, 0.0f, maxspeed);
    brakeSoundVolume = reversing ? 0.0f : maxBrakeSoundVolume * std::clamp(brakeInput, 0.0f, 1.0f) * Fraction(speed, 0.0f, 20.0f);

    // The idle loop carries the engine off the pedal; the running loop takes over with gas.
    const float idleVolume =
        engineRunning ? maxEngineSoundVolume * (1.0f - std::clamp(gasInput, 0.0f, 1.0f)) * (1.0f - revs) : 0.0f;
    SetLoop(engineSound_, engineSoundVolume, engineSoundPitch);
    SetLoop(idleSound_, idleVolume, engineSoundPitch);
    SetLoop(windSound_, windSoundVolume);
    SetLoop(brakeSound_, brakeSoundVolume);
}

void DRVCarControllerV2::Damage() {}

// Keeps the body's centre of mass on COM and leans the visible chassis with acceleration
// (pitch) and turning (roll), at most chassisVerticalLean / chassisHorizontalLean degrees.
void DRVCarControllerV2::ChassisStep() {
    eng::Rigidbody* rb = rigid_.get();
    if (!rb) return;
    if (COM) {
        // Read back through the moving body's pose the point differs in its last bits from
        // frame to frame; setting it again each time would rebuild the body in the physics
        // world every frame (and remake its trailer's hitch).
        const glm::vec3 centre = transform()->InverseTransformPoint(COM->position());
        if (!rb->hasCustomCenterOfMass() || glm::distance(centre, rb->centerOfMass()) > 1e-4f)
            rb->SetCenterOfMass(centre);
    }
    const float yawRate = transform()->InverseTransformDirection(rb->angularVelocity()).y;
    const float pitch = std::clamp(-acceleration * 0.1f, -1.0f, 1.0f) * chassisVerticalLean;
    const float roll = std::clamp(yawRate * speed * 0.01f, -1.0f, 1.0f) * chassisHorizontalLean;
    chassis->SetLocalEulerAngles({pitch, 0.0f, roll});
}

void DRVCarControllerV2::Dashboard() {
    rpmNeedleAngle = Lerp(minimumRPMNeedleAngle, maximumRPMNeedleAngle, Fraction(engineRPM, 0.0f, maxEngineRPM));
    kmhNeedleAngle = Lerp(minimumKMHNeedleAngle, maximumKMHNeedleAngle, Fraction(speed, 0.0f, maxspeed));
}

void DRVCarControllerV2::TyreSmoke() {}

void DRVCarControllerV2::PlayGearShiftSound() {
    PlayOneShot(audioSources_.get(), "gear_shift", maxGearShiftingSoundVolume);
}

void DRVCarControllerV2::PlayEngineStartSound() { PlayOneShot(audioSources_.get(), "engine_start", 1.0f); }

void DRVCarControllerV2::Crash(const eng::Collision& collision) {
    const float impact = glm::length(collision.relativeVelocity);
    if (collision.contacts.empty() || impact <= 0.0f) return;
    PlayOneShot(audioSources_.get(), "crash", maxCrashSoundVolume * std::min(impact / kLoudestCrashSpeed, 1.0f));
}

}  // namespace game
