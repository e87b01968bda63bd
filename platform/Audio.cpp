/*
 * Runs OpenAL for the game behind plain handles. Samples are whole files decoded to stereo 16-bit
 * buffers and played on a fixed pool of sources; streams are StreamPlayer objects. start opens the
 * default device, or else a loopback device mixed into memory, and then starts a thread. Each
 * period that thread updates the streams, deletes freed samples' buffers once nothing plays them,
 * and renders the silent device. Every public function takes the one mutex, so the thread and
 * callers never use OpenAL at once. Samples, streams and playbacks draw their handles from one
 * counter, and 0 means none or failure.
 */
#include "platform/Audio.h"

#include "platform/Clock.h"
#include "platform/SoundFile.h"
#include "platform/StandardErrorCapture.h"
#include "platform/StreamPlayer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::audio {
namespace {

// Both kinds of device mix at this rate, and renderSilently turns milliseconds into frames with
// it.
constexpr int outputRate = 44100;
// No effects are used; each of OpenAL's 256 mixing voices would otherwise
// carry state for two effect sends (0.8 MiB in all).
constexpr ALCint effectSends = 0;
// At most this many sample playbacks sound at once; a further one takes over the oldest.
constexpr std::size_t voiceCount = 32;
constexpr auto servicePeriod = std::chrono::milliseconds(10);
// Caps one silent render at 500 ms of mixing, however late a pass comes.
constexpr std::uint32_t longestSilentRender = 500;
// A device of this name is not paused through ALC_SOFT_pause_device.
const char* const waveWriterName = "Wave File Writer";

// Volumes are percents: 150 becomes 100, and -5 becomes 0.
int clampVolume(int volume)
{
    return std::clamp(volume, 0, 100);
}

// volume and frequency apply only to playbacks started afterwards; frequency starts at the file's
// rate, which gives pitch 1.
struct Sample {
    ALuint buffer = 0;
    int rate = 0;
    int fileChannels = 0;
    std::size_t frames = 0;
    bool loop = false;
    int volume = 100;
    float frequency = 0.0f;
};

// One source of the pool that sample playbacks share.
struct Voice {
    // sample and channel stay 0 until a playback is given to this source, and again after its
    // sample's buffer is released. channel is the playback's handle, and startOrder is its place
    // among all starts.
    ALuint source = 0;
    Handle sample = 0;
    Handle channel = 0;
    int volume = 0;
    // Set by pauseSample, so resumeSample restarts only what it paused.
    bool pausedBySample = false;
    std::uint64_t startOrder = 0;
};

ALint sourceState(ALuint source)
{
    // AL_INITIAL is what is returned if the query writes nothing.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// What the output holds. The functions below take the mutex; those in this
// namespace are called with it held.
std::mutex mutex;
// stop notifies it to end the thread's wait at once.
std::condition_variable wake;
std::thread thread;
bool quitting = false;

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
// The device is the loopback one, which the thread must render.
bool silent = false;
// What the sound libraries wrote while no device was found.
std::string missingDeviceText;
bool canPauseDevice = false;
// Set even where the device cannot pause. The silent render then stops, while a real device
// without the extension plays on.
bool outputPaused = false;
std::string deviceName;
// Tick of the last silent render, reset by start and resumeOutput so the time in between is not
// mixed.
std::uint32_t lastRender = 0;
std::vector<short> renderScratch;

int sampleGlobal = 100;
int streamGlobal = 100;
Handle lastHandle = 0;
// Only grows, so each playback gets a later startOrder than the last.
std::uint64_t playbackCount = 0;
std::vector<Voice> voices;
std::map<Handle, Sample> samples;
// Freed samples whose buffer a source may still be playing. OpenAL does not delete a buffer still
// attached to a source, so these wait.
std::map<Handle, Sample> retiredSamples;
std::map<Handle, std::unique_ptr<StreamPlayer>> streams;

// Also undoes a partial open: each part is freed only when present.
void closeDevice()
{
    alcMakeContextCurrent(nullptr);
    if (context)
        alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    outputPaused = false;
}

bool openDefaultDevice()
{
    device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    const ALCint attributes[] = {ALC_FREQUENCY, outputRate, ALC_MAX_AUXILIARY_SENDS, effectSends, 0};
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        closeDevice();
        return false;
    }
    // The full device name, where the extension gives one.
    const char* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")
        ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
        : alcGetString(device, ALC_DEVICE_SPECIFIER);
    deviceName = name ? name : "";
    silent = false;
    canPauseDevice = alcIsExtensionPresent(device, "ALC_SOFT_pause_device") && deviceName != waveWriterName;
    return true;
}

// The default output. On a machine without a sound card the sound
// libraries each complain on the standard error while they look for one
// (ALSA and OpenAL, nine lines in all): what they write then is held back,
// handed on to the standard error when a device opened after all, and kept
// for the log when none did.
bool openDevice()
{
    StandardErrorCapture search;
    const bool opened = openDefaultDevice();
    const std::string written = search.finish();
    if (opened)
        std::fputs(written.c_str(), stderr);
    else
        missingDeviceText = written;
    return opened;
}

// No output device: OpenAL mixes into memory that nobody hears, driven by the
// audio thread at the clock's pace, so sounds still start, play and end.
bool openSilentDevice()
{
    // A loopback device needs its format given: stereo shorts at outputRate, the layout
    // renderScratch holds.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device)
        return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
        ALC_SHORT_SOFT, ALC_FREQUENCY, outputRate, ALC_MAX_AUXILIARY_SENDS, effectSends, 0};
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        closeDevice();
        return false;
    }
    deviceName.clear();
    silent = true;
    canPauseDevice = false;
    return true;
}

void createVoices()
{
    // Clears any earlier error, so the check below sees only this call's.
    alGetError();
    for (std::size_t i = 0; i < voiceCount; ++i) {
        Voice voice;
        alGenSources(1, &voice.source);
        // A failed source leaves the pool short; playSample refuses when no source was made.
        if (alGetError() != AL_NO_ERROR)
            break;
        // Relative to the listener and with no rolloff, a source's distance never changes its
        // gain.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
        voices.push_back(voice);
    }
}

void renderSilently(std::uint32_t now)
{
    // Unsigned subtraction stays right across a wrap of the tick count. The clock advances even
    // while paused, so paused time is never mixed later.
    const std::uint32_t elapsed = std::min(now - lastRender, longestSilentRender);
    lastRender = now;
    if (outputPaused)
        return;
    constexpr ALCsizei chunk = 4096;
    renderScratch.resize(chunk * 2);
    // A 10 ms pass mixes 441 frames in one call; the capped 500 ms makes 22050 frames, in five
    // calls of 4096 and one of 1570.
    for (auto frames = static_cast<ALCsizei>(elapsed * outputRate / 1000); frames > 0; frames -= chunk)
        alcRenderSamplesSOFT(device, renderScratch.data(), std::min(frames, chunk));
}

void releaseRetiredSamples()
{
    // A retired sample waits while any voice plays it. Once none does, every voice still holding
    // it is stopped and detached, and then its buffer is deleted.
    for (auto entry = retiredSamples.begin(); entry != retiredSamples.end();) {
        const Handle handle = entry->first;
        const bool stillPlaying = std::any_of(voices.begin(), voices.end(), [handle](const Voice& voice) {
            return voice.sample == handle && sourceState(voice.source) == AL_PLAYING;
        });
        if (stillPlaying) {
            ++entry;
            continue;
        }
        for (Voice& voice : voices) {
            if (voice.sample != handle)
                continue;
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            // Keeps only the source, so the old sample and channel handles no longer match this
            // voice.
            voice = Voice{voice.source};
        }
        alDeleteBuffers(1, &entry->second.buffer);
        entry = retiredSamples.erase(entry);
    }
}

// Called with the mutex held, both from the thread and from update.
void service()
{
    const std::uint32_t now = Clock::tickCount();
    for (auto& entry : streams)
        entry.second->update(now);
    releaseRetiredSamples();
    if (silent)
        renderSilently(now);
}

void runThread()
{
    // wait_for releases the mutex while it waits, so callers get in between passes.
    std::unique_lock lock(mutex);
    while (!quitting) {
        service();
        wake.wait_for(lock, servicePeriod);
    }
}

// A free source, else the one whose playback started longest ago.
Voice& voiceForNewPlayback()
{
    for (Voice& voice : voices) {
        const ALint state = sourceState(voice.source);
        if (state == AL_INITIAL || state == AL_STOPPED)
            return voice;
    }
    // Here every source is playing or paused. The smallest startOrder loses its playback: with
    // starts 5 to 36, the one started fifth.
    return *std::min_element(voices.begin(), voices.end(),
        [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
}

void applyVoiceGain(const Voice& voice)
{
    // Both volumes are percents: a sample at 80 under a global 50 plays at gain 0.4.
    alSourcef(voice.source, AL_GAIN, static_cast<float>(voice.volume * sampleGlobal) / 10000.0f);
}

ChannelInfo describeSource(ALuint source)
{
    ChannelInfo info;
    const ALint state = sourceState(source);
    info.playing = state == AL_PLAYING;
    info.paused = state == AL_PAUSED;
    alGetSourcef(source, AL_GAIN, &info.gain);
    alGetSourcef(source, AL_PITCH, &info.pitch);
    return info;
}

StreamPlayer* findStream(Handle handle)
{
    const auto entry = streams.find(handle);
    return entry == streams.end() ? nullptr : entry->second.get();
}

Sample* findSample(Handle handle)
{
    const auto entry = samples.find(handle);
    return entry == samples.end() ? nullptr : &entry->second;
}

}

bool start()
{
    std::lock_guard lock(mutex);
    if (device)
        return true;
    // The silent device stands in when no real one opens, so start fails only when neither opens.
    if (!openDevice() && !openSilentDevice())
        return false;
    createVoices();
    lastRender = Clock::tickCount();
    // Reset, so that a start after stop runs the thread again.
    quitting = false;
    try {
        thread = std::thread(runThread);
    } catch (const std::system_error&) {
        closeDevice();
        return false;
    }
    return true;
}

void stop()
{
    {
        std::lock_guard lock(mutex);
        if (!device)
            return;
        // The mutex is let go before join, since the thread needs it to see quitting and leave.
        quitting = true;
    }
    wake.notify_all();
    thread.join();

    std::lock_guard lock(mutex);
    // Sources are deleted before the buffers they may hold, and everything goes before
    // closeDevice.
    streams.clear();
    for (const Voice& voice : voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    voices.clear();
    for (auto* table : {&samples, &retiredSamples}) {
        for (const auto& entry : *table)
            alDeleteBuffers(1, &entry.second.buffer);
        table->clear();
    }
    closeDevice();
}

bool isStarted()
{
    std::lock_guard lock(mutex);
    return device != nullptr;
}

bool isSilent()
{
    std::lock_guard lock(mutex);
    // silent keeps its value after stop, so the device is checked too.
    return device && silent;
}

std::string outputDescription()
{
    std::lock_guard lock(mutex);
    if (!device)
        return "Audio output not started";
    if (silent)
        return "No audio output device: sound is silent";
    return "Audio output: " + deviceName;
}

std::string missingDeviceReport()
{
    std::lock_guard lock(mutex);
    // Empty unless the output is the silent device.
    return device && silent ? missingDeviceText : "";
}

void pauseOutput()
{
    std::lock_guard lock(mutex);
    if (!device || outputPaused)
        return;
    outputPaused = true;
    // Without device pause only the flag changes; for the silent device, that stops the rendering.
    if (canPauseDevice)
        alcDevicePauseSOFT(device);
}

void resumeOutput()
{
    std::lock_guard lock(mutex);
    if (!device || !outputPaused)
        return;
    outputPaused = false;
    // The paused span is not rendered after the resume.
    lastRender = Clock::tickCount();
    if (canPauseDevice)
        alcDeviceResumeSOFT(device);
}

void setGlobalSampleVolume(int volume)
{
    std::lock_guard lock(mutex);
    sampleGlobal = clampVolume(volume);
    // Only voices that have played get the new gain now; the rest get it when they next play.
    for (const Voice& voice : voices)
        if (voice.channel)
            applyVoiceGain(voice);
}

void setGlobalStreamVolume(int volume)
{
    std::lock_guard lock(mutex);
    streamGlobal = clampVolume(volume);
    for (auto& entry : streams)
        entry.second->setGlobalVolume(streamGlobal);
}

int globalSampleVolume()
{
    std::lock_guard lock(mutex);
    return sampleGlobal;
}

int globalStreamVolume()
{
    std::lock_guard lock(mutex);
    return streamGlobal;
}

void update()
{
    std::lock_guard lock(mutex);
    if (device)
        service();
}

Handle loadSample(const std::filesystem::path& file, bool loop)
{
    // The file is read and decoded before the mutex is taken.
    auto sound = SoundFile::open(file);
    if (!sound)
        return 0;
    const std::vector<short> pcm = sound->readAllStereo();
    // The buffer's size in bytes must fit OpenAL's int-sized ALsizei.
    if (pcm.empty() || pcm.size() * sizeof(short) > static_cast<std::size_t>(INT_MAX))
        return 0;

    std::lock_guard lock(mutex);
    if (!device)
        return 0;
    Sample sample;
    alGetError();
    alGenBuffers(1, &sample.buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alBufferData(sample.buffer, AL_FORMAT_STEREO16, pcm.data(),
        static_cast<ALsizei>(pcm.size() * sizeof(short)), sound->rate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample.buffer);
        return 0;
    }
    sample.rate = sound->rate();
    sample.fileChannels = sound->fileChannels();
    // Frames, since each frame holds a left and a right short.
    sample.frames = pcm.size() / 2;
    sample.loop = loop;
    sample.frequency = static_cast<float>(sample.rate);
    const Handle handle = ++lastHandle;
    samples.emplace(handle, sample);
    return handle;
}

void freeSample(Handle handle)
{
    std::lock_guard lock(mutex);
    const auto entry = samples.find(handle);
    if (entry == samples.end())
        return;
    // Looping playbacks and those paused by pauseSample would never end by themselves, so they
    // stop now. Other playbacks play out before the buffer goes.
    for (Voice& voice : voices) {
        if (voice.sample == handle && (entry->second.loop || voice.pausedBySample))
            alSourceStop(voice.source);
    }
    retiredSamples.insert(samples.extract(entry));
    releaseRetiredSamples();
}

Handle playSample(Handle handle)
{
    std::lock_guard lock(mutex);
    const Sample* sample = findSample(handle);
    if (!sample || voices.empty())
        return 0;
    Voice& voice = voiceForNewPlayback();
    // A buffer can be set only on a stopped source; a taken-over voice's playback ends here.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(sample->buffer));
    alSourcei(voice.source, AL_LOOPING, sample->loop ? AL_TRUE : AL_FALSE);
    // Asking 22050 Hz of a 44100 Hz sample gives pitch 0.5.
    alSourcef(voice.source, AL_PITCH, sample->frequency / static_cast<float>(sample->rate));
    voice.sample = handle;
    // A new handle every time, so the handle of a replaced playback stops matching.
    voice.channel = ++lastHandle;
    voice.volume = sample->volume;
    voice.pausedBySample = false;
    voice.startOrder = ++playbackCount;
    applyVoiceGain(voice);
    alSourcePlay(voice.source);
    return voice.channel;
}

void pauseSample(Handle handle)
{
    std::lock_guard lock(mutex);
    if (!findSample(handle))
        return;
    for (Voice& voice : voices) {
        // Only playing ones are paused and marked, so resumeSample leaves alone whatever was not
        // paused here.
        if (voice.sample == handle && sourceState(voice.source) == AL_PLAYING) {
            alSourcePause(voice.source);
            voice.pausedBySample = true;
        }
    }
}

void resumeSample(Handle handle)
{
    std::lock_guard lock(mutex);
    if (!findSample(handle))
        return;
    for (Voice& voice : voices) {
        if (voice.sample == handle && voice.pausedBySample) {
            alSourcePlay(voice.source);
            voice.pausedBySample = false;
        }
    }
}

void setSampleVolume(Handle handle, int volume)
{
    std::lock_guard lock(mutex);
    // Only later playbacks take the new volume.
    if (Sample* sample = findSample(handle))
        sample->volume = clampVolume(volume);
}

void setSampleFrequency(Handle handle, float hertz)
{
    std::lock_guard lock(mutex);
    Sample* sample = findSample(handle);
    // Zero and negative frequencies are ignored.
    if (sample && hertz > 0.0f)
        sample->frequency = hertz;
}

std::optional<SampleInfo> sampleInfo(Handle handle)
{
    std::lock_guard lock(mutex);
    const Sample* sample = findSample(handle);
    if (!sample)
        return std::nullopt;
    ALint bufferChannels = 0;
    // The channel count OpenAL reports for the buffer, given next to the file's own.
    alGetBufferi(sample->buffer, AL_CHANNELS, &bufferChannels);
    return SampleInfo{sample->rate, sample->fileChannels, bufferChannels, sample->frames,
        sample->volume, sample->frequency, sample->loop};
}

std::vector<Handle> sampleChannels(Handle handle)
{
    std::lock_guard lock(mutex);
    std::vector<Handle> channels;
    if (!findSample(handle))
        return channels;
    for (const Voice& voice : voices) {
        const ALint state = sourceState(voice.source);
        // A stopped voice, or one given to another sample, is not listed.
        if (voice.sample == handle && (state == AL_PLAYING || state == AL_PAUSED))
            channels.push_back(voice.channel);
    }
    return channels;
}

Handle createStream(const std::filesystem::path& file, bool loop)
{
    std::lock_guard lock(mutex);
    if (!device)
        return 0;
    // The stream starts at the current global stream volume.
    auto player = StreamPlayer::create(file, loop, streamGlobal);
    if (!player)
        return 0;
    const Handle handle = ++lastHandle;
    streams.emplace(handle, std::move(player));
    return handle;
}

void freeStream(Handle handle)
{
    std::lock_guard lock(mutex);
    streams.erase(handle);
}

bool playStream(Handle handle, bool flush)
{
    std::lock_guard lock(mutex);
    StreamPlayer* stream = findStream(handle);
    return stream && stream->play(flush);
}

bool stopStream(Handle handle)
{
    std::lock_guard lock(mutex);
    StreamPlayer* stream = findStream(handle);
    if (!stream)
        return false;
    stream->stop();
    return true;
}

void setStreamVolume(Handle handle, int volume)
{
    std::lock_guard lock(mutex);
    if (StreamPlayer* stream = findStream(handle))
        stream->setVolume(static_cast<float>(clampVolume(volume)));
}

float streamVolume(Handle handle)
{
    std::lock_guard lock(mutex);
    const StreamPlayer* stream = findStream(handle);
    return stream ? stream->getVolume() : 0.0f;
}

void slideStreamVolume(Handle handle, int target, std::uint32_t milliseconds)
{
    std::lock_guard lock(mutex);
    // The slide is timed from now.
    if (StreamPlayer* stream = findStream(handle))
        stream->slideVolume(static_cast<float>(clampVolume(target)), milliseconds, Clock::tickCount());
}

std::uint64_t streamPosition(Handle handle)
{
    std::lock_guard lock(mutex);
    const StreamPlayer* stream = findStream(handle);
    return stream ? stream->position() : 0;
}

ChannelInfo channelInfo(Handle channel)
{
    std::lock_guard lock(mutex);
    // Stream and playback handles share one counter, so a handle matches at most one of the two.
    if (const StreamPlayer* stream = findStream(channel)) {
        // Playing from its start until it is stopped or runs out, a moment
        // of underrun included.
        ChannelInfo info = describeSource(stream->getSource());
        info.playing = stream->isPlaying();
        return info;
    }
    // Channel 0 matches no voice, even though reset voices hold 0.
    const auto voice = std::find_if(voices.begin(), voices.end(),
        [channel](const Voice& candidate) { return channel && candidate.channel == channel; });
    return voice == voices.end() ? ChannelInfo{} : describeSource(voice->source);
}

namespace {

// Declared after the state it frees, so it runs while that is still there.
struct StopAtExit {
    // stop does nothing if the output was never started or is already stopped.
    ~StopAtExit() { stop(); }
} stopAtExit;

}

}
