/*
 * Converts between genre indices and their names, and draws a random normal genre.
 */
#include "state/Genre.h"

#include "engine/Utilities.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

const std::array<const char*, rareGenre + 1> names = {
    "rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical", "rare"};

// The draw picks a name in alphabetical order.
const std::array<int, normalGenreCount> alphabetical = {7, 4, 2, 3, 1, 5, 0, 6};

}

std::string genreName(int genre)
{
    if (genre < 0 || genre > rareGenre)
        throw std::runtime_error("Invalid genre specified!");
    return names[genre];
}

int genreFromName(const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        throw std::runtime_error("Invalid genre name specified!");
    // The found position is the genre's index: "disco" is found at 2.
    return static_cast<int>(found - names.begin());
}

bool isGenreName(const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

int randomGenre()
{
    // The draw picks a slot of this eight-entry table, which holds no rare genre; slot 0, for
    // example, gives 7, classical.
    return alphabetical[randomInt(0, normalGenreCount - 1)];
}
