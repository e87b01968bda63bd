#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace platform {

// A sound file opened for decoding (WAV, OGG and whatever else libsndfile
// reads), always delivered as interleaved 16-bit stereo: a mono file is
// copied into both channels so it plays as loud as a stereo one.
class SoundFile {
public:
    // No value for a missing or unreadable file, and for a file that holds
    // no frames or more than two channels.
    [[nodiscard]] static std::unique_ptr<SoundFile> open(const std::filesystem::path& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int rate() const { return sampleRate; }
    int fileChannels() const { return channels; }

    // Appends up to the given number of stereo frames; returns how many were read.
    std::size_t readStereo(std::vector<short>& out, std::size_t frames);
    void rewind();

    // The rest of the file from the current position.
    std::vector<short> readAllStereo();

private:
    SoundFile(sf_private_tag* file, int rate, int channels);

    sf_private_tag* file;
    int sampleRate;
    int channels;
};

}
