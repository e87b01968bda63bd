#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The folder that holds everything the game writes; always ends with a slash.
std::string getSaveFolder();

bool fileExists(const std::string& path);
void isImageFileName(const std::string& name, std::vector<std::string>& out);
std::vector<std::string> listImageFiles(const std::string& pattern);

void splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out);
void replaceAll(std::string& text, const std::string& from, const std::string& to);
std::string sanitizeFileName(const std::string& text);

double pointDistance(int x1, int y1, int x2, int y2);
int randomInt(int low, int high);
bool randomChance(float probability);

// Puts the range in a random order drawn from the game's generator, so that a
// seeded game shuffles the same way every time.
template <class RandomAccessIterator>
void randomShuffle(RandomAccessIterator first, RandomAccessIterator last)
{
    for (auto i = std::distance(first, last) - 1; i > 0; --i)
        std::swap(first[i], first[randomInt(0, static_cast<int>(i))]);
}

std::string numberWord(int n);
