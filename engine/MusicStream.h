#pragma once

#include "platform/Audio.h"

#include <optional>
#include <string>

// A music file played as a stream, shared per file name. The playing flag
// follows play and stop only; a stream that ran out keeps it.
class MusicStream {
public:
    // Throws std::runtime_error "Unable to create stream: " + file. Without
    // started audio output the stream stays silent and nothing is thrown.
    MusicStream(const std::string& file, bool loop);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // A playing stream is not started again; flush starts from the beginning.
    bool play(bool flush);
    bool stop();
    // 0 to 100.
    void setVolume(int volume);
    // Slides the volume to 0 over the seconds; the stream plays on silently
    // until the next play or stop, which bring back the volume it had.
    void fadeOut(float seconds);

    const std::string& getFileName() const { return fileName; }
    platform::audio::Handle handle() const { return streamHandle; }
    bool isPlaying() const { return playing; }

private:
    void restoreVolumeAfterFade();

    platform::audio::Handle streamHandle = 0;
    std::string fileName;
    bool playing = false;
    std::optional<int> volumeBeforeFade;
};
