#include "game/core/SoundManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/TargetFrameRate.h"

namespace game {

void SoundSource::Play() {
    isPlaying = true;
    ++playCount;
}

void SoundSource::OnEnable() {
    if (playOnAwake) Play();
}

void SoundSource::Reflect(eng::TypeBuilder<SoundSource>& t) {
    t.Field("volume", &SoundSource::volume)
        .Field("pitch", &SoundSource::pitch)
        .Field("loop", &SoundSource::loop)
        .Field("playOnAwake", &SoundSource::playOnAwake)
        .Field("isPlaying", &SoundSource::isPlaying)
        .Field("playCount", &SoundSource::playCount)
        .Action("Play", &SoundSource::Play)
        .Action("Stop", &SoundSource::Stop);
}

SoundManager::VolumeSource SoundManager::volumeSource = nullptr;

void SoundManager::PlayHorn() {
    Horn->Play();
}

void SoundManager::PlayMusic() {
    BGMusic->playOnAwake = !BGMusic->playOnAwake;
}

void SoundManager::ApplyVolumes(const SoundVolumes& volumes) {
    if (SoundSource* horn = Horn.get()) horn->volume = volumes.effects;
    if (SoundSource* music = BGMusic.get()) music->volume = volumes.music;
}

void SoundManager::Start() {
    StartRoutine(VolumeLoop());
}

eng::Routine SoundManager::VolumeLoop() {
    for (;;) {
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
