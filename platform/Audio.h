#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The game's sound output on OpenAL Soft, with files decoded by libsndfile.
// Samples are decoded whole and played on a shared pool of sources; music
// streams are decoded piece by piece into queued buffers. A small audio
// thread keeps the streams filled and moves volume slides on, so music goes
// on playing and fading while the main loop is busy. Every call is safe from
// the main thread while that thread runs.
//
// Objects are named by handles; 0 is never a valid handle, and a handle that
// is unknown (never valid, freed, or from before `stop`) is ignored.
namespace platform::audio {

using Handle = std::uint32_t;

// Starts the output once; later calls keep what runs and return true. With no
// output device the output is silent, yet every call works as with one. False
// only when no output at all could be set up.
[[nodiscard]] bool start();
// Frees everything: samples, streams and the device.
void stop();
bool isStarted();
bool isSilent();
// What the output plays through, for the log.
std::string outputDescription();
// While the output is silent: what the sound libraries wrote on the standard
// error while they looked for a device (kept from it, for the log).
std::string missingDeviceReport();

// Holds and restarts all output. Output written to a wave file is never held
// (OpenAL's wave writer corrupts its file when paused).
void pauseOutput();
void resumeOutput();

// Global volumes, 0 to 100, multiplied into every sample or stream gain,
// including what is already playing. They hold with or without output.
void setGlobalSampleVolume(int volume);
void setGlobalStreamVolume(int volume);
int globalSampleVolume();
int globalStreamVolume();

// Does the audio thread's work at once: refills streams and moves slides on
// to the clock's time.
void update();

struct SampleInfo {
    int rate = 0;
    int fileChannels = 0;
    int bufferChannels = 0;
    std::size_t frames = 0;
    int volume = 0;
    float frequency = 0.0f;
    bool loop = false;
};

// 0 when the output is not started or the file is missing or unreadable.
[[nodiscard]] Handle loadSample(const std::filesystem::path& file, bool loop);
// Playbacks under way finish (a looping or paused one stops now); then the
// sample's memory goes.
void freeSample(Handle sample);
// A new playback with the sample's volume and frequency; returns its channel.
Handle playSample(Handle sample);
void pauseSample(Handle sample);
void resumeSample(Handle sample);
// Defaults for playbacks started afterwards: volume 0 to 100 (100 when
// loaded), frequency in Hz (the file's rate when loaded).
void setSampleVolume(Handle sample, int volume);
void setSampleFrequency(Handle sample, float hertz);
std::optional<SampleInfo> sampleInfo(Handle sample);
// The channels of the sample's playbacks under way (playing or paused).
std::vector<Handle> sampleChannels(Handle sample);

// 0 when the output is not started or the file is missing or unreadable.
[[nodiscard]] Handle createStream(const std::filesystem::path& file, bool loop);
void freeStream(Handle stream);
// Starts or resumes; flush starts again from the beginning.
bool playStream(Handle stream, bool flush);
// Stops and keeps the position.
bool stopStream(Handle stream);
// Volume 0 to 100 (100 when created); setting it ends a slide.
void setStreamVolume(Handle stream, int volume);
float streamVolume(Handle stream);
// Moves the volume to the target evenly over the time, by the clock.
void slideStreamVolume(Handle stream, int target, std::uint32_t milliseconds);
// Frames played since the stream started or was last flushed.
std::uint64_t streamPosition(Handle stream);

// What a sample's playback channel or a stream does, as OpenAL has it.
struct ChannelInfo {
    bool playing = false;
    bool paused = false;
    float gain = 0.0f;
    float pitch = 0.0f;
};
ChannelInfo channelInfo(Handle channel);

}
