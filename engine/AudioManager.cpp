/*
 * Holds one shared set of audio settings and pushes them to the platform's global stream and
 * sample volumes, sending 0 for a muted channel.
 */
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

void AudioManager::applySettings(bool musicOff, bool soundsOff, int musicLevel, int soundLevel)
{
    musicMuted = musicOff;
    soundsMuted = soundsOff;
    musicVolume = musicLevel;
    sampleVolume = soundLevel;
    applyVolumes();
}
