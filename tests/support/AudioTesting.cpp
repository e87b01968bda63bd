/*
 * Writes short sine-tone sound files through libsndfile and polls a condition against a one-minute
 * wall-clock deadline; the two helpers share no state.
 */
#include "support/AudioTesting.h"

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

void writeTone(const std::filesystem::path& path, int rate, int channels, int frames, SoundFormat format)
{
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    // Wave means 16-bit PCM WAV; any other format is written as Ogg Vorbis.
    info.format = format == SoundFormat::Wave ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * static_cast<float>(std::sin(static_cast<double>(i / static_cast<std::size_t>(channels)) * 0.05));
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the deadline, so one that already holds returns true without
    // sleeping; otherwise it is retried every millisecond.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
