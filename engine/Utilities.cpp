#include "engine/Utilities.h"

#include "engine/ResourceManager.h"
#include "platform/Paths.h"
#include "platform/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

std::string getSaveFolder()
{
    if (propertyInt("cheat_offlineDemo") != 0)
        return "offlineDemo/";
    if (const auto folder = platform::applicationDataFolder())
        return (*folder / "Vintra").string() + "/";
    return "data/saved/";
}

bool fileExists(const std::string& path)
{
    return std::ifstream(platform::resolvePath(path)).good();
}

// Only a name that ends in an image extension, in any case: "a.jpg.part"
// is a download, not a picture.
void isImageFileName(const std::string& name, std::vector<std::string>& out)
{
    for (const char* pattern : {"*.gif", "*.jpg", "*.png"}) {
        if (platform::matchesWildcard(name, pattern)) {
            out.push_back(name);
            return;
        }
    }
}

std::vector<std::string> listImageFiles(const std::string& pattern)
{
    const auto names = platform::listFolder(pattern);
    if (!names)
        throw std::runtime_error("Invalid File Handle.");
    std::vector<std::string> images;
    for (const std::string& name : *names)
        isImageFileName(name, images);
    return images;
}

void splitString(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        out.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(text.substr(start));
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // Searching again from the start catches occurrences that a replacement
    // forms with the text after it; when the replacement itself holds the
    // searched text that would never end, so the search moves past it.
    const bool resumeAfterReplacement = to.find(from) != std::string::npos;
    std::size_t searchFrom = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, searchFrom)) {
        text.replace(at, from.size(), to);
        searchFrom = resumeAfterReplacement ? at + to.size() : 0;
    }
}

std::string sanitizeFileName(const std::string& text)
{
    std::string clean = text;
    std::replace_if(clean.begin(), clean.end(), [](char c) {
        return c != '\0' && std::strchr("/\\:*?\"<>|", c) != nullptr;
    }, ' ');
    return clean;
}

double pointDistance(int x1, int y1, int x2, int y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

int randomInt(int low, int high)
{
    // Wide: a star's pause is drawn from up to 2.5 times its period.
    const long long r = platform::Random::next();
    const long long width = static_cast<long long>(high) - low + 1;
    return static_cast<int>(low + r * width / (platform::Random::maximum + 1));
}

bool randomChance(float probability)
{
    const int r = platform::Random::next() * 1000 / (platform::Random::maximum + 1) + 1;
    return probability * 1000 >= r;
}

std::string numberWord(int n)
{
    static const std::array<const char*, 21> words = {
        "ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
        "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN",
        "NINETEEN", "TWENTY"};
    if (n < 0 || n >= static_cast<int>(words.size()))
        return "ERROR";
    return words[n];
}
