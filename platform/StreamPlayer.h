#pragma once

#include "platform/SoundFile.h"

#include <AL/al.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

// One music file played through one OpenAL source from a few queued buffers
// that `update` keeps filled. Not locked: the audio layer serialises calls.
class StreamPlayer {
public:
    // No value when the file is unreadable or OpenAL has no source left.
    [[nodiscard]] static std::unique_ptr<StreamPlayer> create(
        const std::filesystem::path& file, bool loop, int globalVolume);
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    // Starts or resumes; flush restarts from the beginning.
    bool play(bool flush);
    // Holds the position, so a later play without flush goes on from there.
    void stop();
    bool isPlaying() const { return started; }

    void setVolume(float volume);
    float getVolume() const { return volume; }
    void slideVolume(float target, std::uint32_t milliseconds, std::uint32_t now);
    void setGlobalVolume(int globalVolume);

    // Moves the slide on and refills the queue; restarts after an underrun.
    void update(std::uint32_t now);

    ALuint getSource() const { return source; }
    // Frames played since the start or the last flush.
    std::uint64_t position() const;

private:
    struct Slide {
        float from;
        float to;
        std::uint32_t start;
        std::uint32_t duration;
    };
    struct QueuedBuffer {
        ALuint buffer;
        std::size_t frames;
    };

    static constexpr std::size_t bufferCount = 4;
    static constexpr std::size_t bufferFrames = 8192;

    StreamPlayer(std::unique_ptr<SoundFile> file, bool loop, ALuint source,
        const std::array<ALuint, bufferCount>& buffers, int globalVolume);

    bool sourcePlaying() const;
    void applyGain();
    void reclaimPlayedBuffers();
    void fillQueue();
    bool queueNextBuffer(ALuint buffer);
    void rewindQueue();

    std::unique_ptr<SoundFile> file;
    bool loop;
    ALuint source;
    std::array<ALuint, bufferCount> buffers;
    std::deque<ALuint> freeBuffers;
    std::deque<QueuedBuffer> queued;
    bool endReached = false;
    bool started = false;
    std::uint64_t playedFrames = 0;
    float volume = 100.0f;
    int globalVolume;
    std::optional<Slide> slide;
};

}
