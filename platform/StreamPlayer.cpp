/*
 * Streams a SoundFile through one OpenAL source and a fixed set of buffers. fillQueue decodes into
 * free buffers and queues them, and reclaimPlayedBuffers takes played ones back and counts their
 * frames. update, called regularly with a millisecond clock, advances any volume slide, does both
 * of these and restarts a source that ran dry. started records that sound is wanted, so a source
 * that stopped for lack of data is restarted, while one paused by stop is not.
 */
#include "platform/StreamPlayer.h"

#include <vector>

namespace platform {

std::unique_ptr<StreamPlayer> StreamPlayer::create(
    const std::filesystem::path& path, bool loop, int globalVolume)
{
    auto file = SoundFile::open(path);
    if (!file)
        return nullptr;
    // Clears any earlier error so that the check below reflects only alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    std::array<ALuint, bufferCount> buffers{};
    alGenBuffers(bufferCount, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return nullptr;
    }
    return std::unique_ptr<StreamPlayer>(
        new StreamPlayer(std::move(file), loop, source, buffers, globalVolume));
}

StreamPlayer::StreamPlayer(std::unique_ptr<SoundFile> file, bool loop, ALuint source,
    const std::array<ALuint, bufferCount>& buffers, int globalVolume)
    : file(std::move(file))
    , loop(loop)
    , source(source)
    , buffers(buffers)
    , freeBuffers(buffers.begin(), buffers.end())
    , globalVolume(globalVolume)
{
    // Music is not placed in space: it plays straight to the speakers.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    applyGain();
}

StreamPlayer::~StreamPlayer()
{
    alSourceStop(source);
    // The queue is detached first because OpenAL does not delete buffers still attached to a
    // source.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(bufferCount, buffers.data());
}

bool StreamPlayer::play(bool flush)
{
    if (flush)
        rewindQueue();
    started = true;
    if (sourcePlaying())
        return true;
    reclaimPlayedBuffers();
    fillQueue();
    // Nothing could be queued, so the file has ended and play reports failure.
    if (queued.empty()) {
        started = false;
        return false;
    }
    alSourcePlay(source);
    return true;
}

void StreamPlayer::stop()
{
    started = false;
    // Pausing keeps the queued buffers and the offset, so the next play resumes where it stopped.
    alSourcePause(source);
}

void StreamPlayer::setVolume(float newVolume)
{
    slide.reset();
    volume = newVolume;
    applyGain();
}

void StreamPlayer::slideVolume(float target, std::uint32_t milliseconds, std::uint32_t now)
{
    if (milliseconds == 0) {
        setVolume(target);
        return;
    }
    slide = Slide{volume, target, now, milliseconds};
}

void StreamPlayer::setGlobalVolume(int newGlobalVolume)
{
    globalVolume = newGlobalVolume;
    applyGain();
}

void StreamPlayer::update(std::uint32_t now)
{
    if (slide) {
        // Unsigned subtraction keeps elapsed correct when the 32-bit clock wraps. A slide from 100
        // to 0 over 1000 ms gives 75 after 250 ms.
        const std::uint32_t elapsed = now - slide->start;
        if (elapsed >= slide->duration) {
            volume = slide->to;
            slide.reset();
        } else {
            volume = slide->from + (slide->to - slide->from) * static_cast<float>(elapsed) / static_cast<float>(slide->duration);
        }
        applyGain();
    }
    if (!started)
        return;
    reclaimPlayedBuffers();
    fillQueue();
    if (sourcePlaying())
        return;
    // The source has stopped: either it ran dry before this refill and is restarted, or nothing is
    // left and playback ends.
    if (queued.empty())
        started = false;
    else
        alSourcePlay(source);
}

std::uint64_t StreamPlayer::position() const
{
    ALint offset = 0;
    if (!queued.empty())
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The frames of buffers already unqueued, plus the source's offset into what is still queued.
    return playedFrames + static_cast<std::uint64_t>(offset > 0 ? offset : 0);
}

bool StreamPlayer::sourcePlaying() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void StreamPlayer::applyGain()
{
    // Volume 50 with global volume 80 gives a gain of 0.5 × 0.8 = 0.4.
    alSourcef(source, AL_GAIN, volume / 100.0f * static_cast<float>(globalVolume) / 100.0f);
}

void StreamPlayer::reclaimPlayedBuffers()
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL unqueues processed buffers in queue order, so each one matches the front of queued.
    for (; processed > 0 && !queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        playedFrames += queued.front().frames;
        queued.pop_front();
        freeBuffers.push_back(buffer);
    }
}

void StreamPlayer::fillQueue()
{
    // A buffer leaves the free list only after it has been queued; when nothing could be read, it
    // stays free.
    while (!freeBuffers.empty() && !endReached && queueNextBuffer(freeBuffers.front()))
        freeBuffers.pop_front();
}

bool StreamPlayer::queueNextBuffer(ALuint buffer)
{
    std::vector<short> pcm;
    std::size_t frames = 0;
    bool rewound = false;
    // With 300 frames left in the file, a looping stream takes those 300, rewinds, and fills the
    // rest of the same buffer from the start.
    while (frames < bufferFrames) {
        const std::size_t got = file->readStereo(pcm, bufferFrames - frames);
        frames += got;
        if (frames == bufferFrames)
            break;
        // A looping stream starts over; a file that yields nothing even
        // from its start is treated as ended rather than spun on forever.
        if (!loop || (got == 0 && rewound)) {
            endReached = true;
            break;
        }
        file->rewind();
        rewound = true;
    }
    if (frames == 0)
        return false;
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(),
        static_cast<ALsizei>(pcm.size() * sizeof(short)), file->rate());
    alSourceQueueBuffers(source, 1, &buffer);
    queued.push_back({buffer, frames});
    return true;
}

void StreamPlayer::rewindQueue()
{
    // Stopping marks every queued buffer as processed, so the reclaim returns all of them to the
    // free list before the file and the counters start over.
    alSourceStop(source);
    reclaimPlayedBuffers();
    alSourceRewind(source);
    file->rewind();
    endReached = false;
    playedFrames = 0;
}

}
