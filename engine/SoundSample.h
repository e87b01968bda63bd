#pragma once

#include "platform/Audio.h"

#include <string>
#include <vector>

// A short sound decoded once and shared under its key (normally the asset
// key). Volume and frequency are defaults for the playbacks started later.
class SoundSample {
public:
    SoundSample() = default;
    // Playbacks under way finish; the sound is released after them.
    ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    // Throws std::runtime_error "Unable to load sample: " + file.
    void load(const std::string& file, const std::string& key, bool loop);
    // Starts a new playback; returns its channel.
    platform::audio::Handle play();
    // Every playback of this sample.
    void pause();
    void resume();
    // 0 to 100.
    void setVolume(int volume);
    void setFrequency(float hertz);

    const std::string& getKey() const { return key; }
    platform::audio::Handle handle() const { return sampleHandle; }

private:
    std::string key;
    platform::audio::Handle sampleHandle = 0;
};

// Plays the sample at the index when there is one there; bound as a timer
// callback so one of several samples plays later.
void playSampleAt(const std::vector<SoundSample*>& samples, int index);
