/*
 * Wraps a libsndfile handle opened for reading and delivers its frames as interleaved 16-bit
 * stereo. readAllStereo repeats readStereo in chunks until a short one, and rewind seeks back to
 * the first frame.
 */
#include "platform/SoundFile.h"

#include <sndfile.h>

namespace platform {
namespace {

constexpr std::size_t chunkFrames = 4096;

}

std::unique_ptr<SoundFile> SoundFile::open(const std::filesystem::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    // A file with no frames, no sample rate, or a channel count other than one or two is closed
    // again and refused.
    const bool playable = info.frames > 0 && info.samplerate > 0
        && (info.channels == 1 || info.channels == 2);
    if (!playable) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(file, info.samplerate, info.channels));
}

SoundFile::SoundFile(sf_private_tag* file, int rate, int channels)
    : file(file)
    , sampleRate(rate)
    , channels(channels)
{
}

SoundFile::~SoundFile()
{
    sf_close(file);
}

std::size_t SoundFile::readStereo(std::vector<short>& out, std::size_t frames)
{
    const std::size_t start = out.size();
    out.resize(start + frames * 2);
    short* target = out.data() + start;
    const sf_count_t read = sf_readf_short(file, target, static_cast<sf_count_t>(frames));
    // A negative count from libsndfile is taken as nothing read.
    const std::size_t got = read > 0 ? static_cast<std::size_t>(read) : 0;
    if (channels == 1) {
        // Spread in place from the end so no sample is overwritten before it is copied.
        for (std::size_t i = got; i-- > 0;) {
            target[2 * i] = target[i];
            target[2 * i + 1] = target[i];
        }
    }
    out.resize(start + got * 2);
    return got;
}

void SoundFile::rewind()
{
    sf_seek(file, 0, SEEK_SET);
}

std::vector<short> SoundFile::readAllStereo()
{
    std::vector<short> samples;
    // The first chunk shorter than chunkFrames marks the end of the file.
    while (readStereo(samples, chunkFrames) == chunkFrames) {
    }
    return samples;
}

}
