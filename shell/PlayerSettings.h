#pragma once

// What the options screen asks of the application: the window mode and the
// sound, kept in the current profile.
class PlayerSettings {
public:
    // Full screen or windowed, applied at once and kept in the profile.
    virtual void setWindowed(bool windowed) = 0;
    // The volumes and mutes now heard, kept in the profile and saved.
    virtual void saveAudioSettings() = 0;

protected:
    ~PlayerSettings() = default;
};
