#include "engine/AudioManager.h"

#include "platform/Audio.h"

AudioManager& AudioManager::instance()
{
    static AudioManager manager;
    return manager;
}

void AudioManager::applyVolumes()
{
    platform::audio::setGlobalStreamVolume(musicMuted ? 0 : musicVolume);
    platform::audio::setGlobalSampleVolume(soundsMuted ? 0 : sampleVolume);
}
