/*
 * Wraps one platform audio stream. The constructor creates it only while audio is started;
 * otherwise the handle stays 0. fadeOut records the volume before sliding it to 0. play and stop
 * restore that volume, and setVolume replaces it.
 */
#include "engine/MusicStream.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Negative or not-a-number lengths fade at once; huge ones are capped.
std::uint32_t slideMilliseconds(float seconds)
{
    // For example, 2.5 s gives 2500 ms; -1 and NaN fail the > 0 test and give 0, and the cap at
    // 4e9 keeps the conversion inside the uint32 range.
    const float milliseconds = seconds * 1000.0f;
    if (!(milliseconds > 0.0f))
        return 0;
    return static_cast<std::uint32_t>(std::min(milliseconds, 4.0e9f));
}

}

MusicStream::MusicStream(const std::string& file, bool loop)
    : fileName(file)
{
    if (!platform::audio::isStarted())
        return;
    streamHandle = platform::audio::createStream(platform::resolvePath(file), loop);
    if (!streamHandle)
        throw std::runtime_error("Unable to create stream: " + file);
}

MusicStream::~MusicStream()
{
    platform::audio::freeStream(streamHandle);
}

bool MusicStream::play(bool flush)
{
    // Restored even when the stream is already playing, so play after fadeOut brings the sound
    // back.
    restoreVolumeAfterFade();
    if (playing)
        return true;
    const bool started = platform::audio::playStream(streamHandle, flush);
    // The flag is set even when the platform call fails; only the return value reports the start.
    playing = true;
    return started;
}

bool MusicStream::stop()
{
    // A stream not marked as playing is not asked to stop and gives false.
    const bool stopped = playing && platform::audio::stopStream(streamHandle);
    playing = false;
    restoreVolumeAfterFade();
    return stopped;
}

void MusicStream::setVolume(int volume)
{
    // An explicit volume replaces the one a fade would restore.
    volumeBeforeFade.reset();
    platform::audio::setStreamVolume(streamHandle, volume);
}

void MusicStream::fadeOut(float seconds)
{
    // Only the first of several fades records the volume, so a second fadeOut during a slide does
    // not record a partly faded level.
    if (!volumeBeforeFade)
        volumeBeforeFade = static_cast<int>(std::lround(platform::audio::streamVolume(streamHandle)));
    platform::audio::slideStreamVolume(streamHandle, 0, slideMilliseconds(seconds));
}

// A faded stream would otherwise stay silent for good once played again.
void MusicStream::restoreVolumeAfterFade()
{
    if (volumeBeforeFade)
        setVolume(*volumeBeforeFade);
}
