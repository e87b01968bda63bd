/*
 * Wraps one platform audio sample handle: load frees any earlier sample before decoding the new
 * one, and the other methods pass the handle on to the platform audio calls.
 */
#include "engine/SoundSample.h"

#include "platform/Paths.h"

#include <stdexcept>

SoundSample::~SoundSample()
{
    platform::audio::freeSample(sampleHandle);
}

void SoundSample::load(const std::string& file, const std::string& key, bool loop)
{
    this->key = key;
    platform::audio::freeSample(sampleHandle);
    sampleHandle = platform::audio::loadSample(platform::resolvePath(file), loop);
    // A zero handle means the decode failed; the key is already replaced and the earlier sample
    // already freed.
    if (!sampleHandle)
        throw std::runtime_error("Unable to load sample: " + file);
}

platform::audio::Handle SoundSample::play()
{
    return platform::audio::playSample(sampleHandle);
}

void SoundSample::pause()
{
    platform::audio::pauseSample(sampleHandle);
}

void SoundSample::resume()
{
    platform::audio::resumeSample(sampleHandle);
}

void SoundSample::setVolume(int volume)
{
    platform::audio::setSampleVolume(sampleHandle, volume);
}

void SoundSample::setFrequency(float hertz)
{
    platform::audio::setSampleFrequency(sampleHandle, hertz);
}

void playSampleAt(const std::vector<SoundSample*>& samples, int index)
{
    // Indices out of range, negative ones included, play nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < samples.size())
        samples[static_cast<std::size_t>(index)]->play();
}
