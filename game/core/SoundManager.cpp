/*
 * Copies the settings volumes onto a truck's horn and music sources in an endless routine begun by
 * Start, which sleeps one slow interval between passes. The function that supplies the volumes is
 * shared by all instances, while the audio sources belong to each one.
 */
#include "game/core/SoundManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/TargetFrameRate.h"

namespace game {

SoundManager::VolumeSource SoundManager::volumeSource = nullptr;

void SoundManager::PlayHorn() {
    if (SoundSource* horn = Horn.get()) horn->Play();
}

void SoundManager::PlayMusic() {
    if (SoundSource* music = BGMusic.get()) music->playOnAwake = !music->playOnAwake;
}

void SoundManager::ApplyVolumes(const SoundVolumes& volumes) {
    if (eng::AudioSource* horn = Horn.get()) horn->volume = volumes.effects;
    if (eng::AudioSource* music = BGMusic.get()) music->volume = volumes.music;
}

void SoundManager::Start() {
    StartRoutine(VolumeLoop());
}

eng::Routine SoundManager::VolumeLoop() {
    for (;;) {
        // Tested afresh on each pass, so a source installed after Start is picked up at the next
        // one.
        if (volumeSource) ApplyVolumes(volumeSource());
        co_await TargetFrameRate::SlowWait();
    }
}

void SoundManager::Reflect(eng::TypeBuilder<SoundManager>& t) {
    t.Field("Horn", &SoundManager::Horn)
        .Field("BGMusic", &SoundManager::BGMusic)
        .Action("PlayHorn", &SoundManager::PlayHorn)
        .Action("PlayMusic", &SoundManager::PlayMusic);
}

}  // namespace game
