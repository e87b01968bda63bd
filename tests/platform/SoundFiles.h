#pragma once

#include <filesystem>

// Test fixtures: small sound files written with libsndfile, a quiet sine tone.
enum class SoundFormat { Wave, OggVorbis };

void writeTone(const std::filesystem::path& path, int rate, int channels, int frames,
    SoundFormat format = SoundFormat::Wave);
