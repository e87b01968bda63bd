#include "state/Genre.h"

#include "engine/Utilities.h"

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
    for (int genre = 0; genre <= rareGenre; ++genre) {
        if (name == names[genre])
            return genre;
    }
    throw std::runtime_error("Invalid genre name specified!");
}

int randomGenre()
{
    return alphabetical[randomInt(0, normalGenreCount - 1)];
}
