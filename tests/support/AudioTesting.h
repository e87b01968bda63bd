#pragma once

#include <filesystem>
#include <functional>

// Helpers for the audio tests.

enum class SoundFormat { Wave, OggVorbis };

// A small sound file holding a quiet sine tone, written with libsndfile.
void writeTone(const std::filesystem::path& path, int rate, int channels, int frames,
    SoundFormat format = SoundFormat::Wave);

// OpenAL's null backend mixes in real time: waits until the condition holds
// (a minute at most: a busy machine may keep the mixer waiting), and tells
// whether it did.
bool eventually(const std::function<bool()>& condition);
