#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <map>
#include <string>
#include <vector>

// Everything the game remembers about one player: the records collected,
// the running count behind the unlock goals, the audio and window settings,
// the music style, the player's own album list and the named flags.
class Inventory {
public:
    Inventory();

    // Forgets the collection and the flags; the settings, the style and the
    // list id stay, so a new profile starts with the last one's settings.
    void clear();

    // Counts one collected record under its inventory key: a rare record is
    // listed once however often it is caught, any other is counted per key.
    void addCover(const std::string& inventoryKey, bool rare);

    // One line per collected album, "artist - album - id (count)\n", for the
    // filter "all"; nothing for any other filter.
    std::string listCovers(const std::string& filter) const;

    // "hip hop" and "hip-hop" are kept as "hiphop", the genre's own name.
    void setMusicStyle(const std::string& style);
    const std::string& getCustomListId() const { return customListId; }
    void setCustomListId(const std::string& id) { customListId = id; }

    template <class Archive>
    void serialize(Archive& archive, unsigned int version);

    std::map<std::string, int> albumCounts;
    std::vector<std::string> rareKeys;
    int collectedCount = 0;
    // Taken at the start of each addition; the score card counts up from it.
    // Not saved.
    int countBeforeLastAddition = 0;
    std::string musicStyle;
    std::string customListId;
    bool musicMuted = false;
    bool soundsMuted = false;
    int musicVolume = 70;
    int soundVolume = 70;
    bool windowed = false;
    std::map<std::string, bool> flags;
};

BOOST_CLASS_VERSION(Inventory, 1)

template <class Archive>
void Inventory::serialize(Archive& archive, unsigned int version)
{
    // boost reads a newer file as if it were this version: refuse it.
    if (version > boost::serialization::version<Inventory>::value)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version, "Inventory");
    archive & musicMuted;
    archive & soundsMuted;
    archive & musicVolume;
    archive & soundVolume;
    archive & windowed;
    archive & musicStyle;
    archive & flags;
    archive & collectedCount;
    archive & albumCounts;
    archive & rareKeys;
    // Files written before the player's own list existed end here and keep
    // the id already in memory.
    if (version >= 1)
        archive & customListId;
}

// An inventory key names a collected cover: "genre: artist - album - id".
std::string inventoryKey(const std::string& genre, const std::string& artist,
    const std::string& album, const std::string& thirdField);
// The text before the first ": " (the whole key when there is none).
std::string genreFromKey(const std::string& key);
// The text after the first ": " ("" when there is none).
std::string coverNameFromKey(const std::string& key);
// The text after the second "- " ("" when there are fewer than two).
std::string thirdFieldFromKey(const std::string& text);
