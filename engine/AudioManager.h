#pragma once

// The player's audio settings. Callers set the fields directly (the options
// screen, the profile's inventory); applyVolumes makes them heard.
class AudioManager {
public:
    static AudioManager& instance();
    virtual ~AudioManager() = default;

    // Global stream volume from the music settings, global sample volume
    // from the sound settings; a mute sends 0 and keeps the volume.
    void applyVolumes();
    // Takes a whole set of settings (a profile's, or those noted before a
    // change that is cancelled) and makes them heard.
    void applySettings(bool musicOff, bool soundsOff, int musicLevel, int soundLevel);

    int sampleVolume = 70;
    int musicVolume = 70;
    bool soundsMuted = false;
    bool musicMuted = false;
};
