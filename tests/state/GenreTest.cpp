/*
 * Checks the conversions between genre numbers and names, and the errors for anything outside
 * them. It also checks that randomGenre picks among the eight genres before rare using the same
 * draws randomInt(0, 7) makes, counted in alphabetical order of their names.
 */
#include "engine/Utilities.h"
#include "state/Genre.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The table is indexed by genre number, with rare last at 8.
const std::array<std::string, 9> table = {
    "rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical", "rare"};

TEST(GenreTest, NamesAndIndicesConvertBothWays)
{
    for (int genre = 0; genre <= rareGenre; ++genre) {
        EXPECT_EQ(genreName(genre), table[static_cast<std::size_t>(genre)]);
        EXPECT_EQ(genreFromName(table[static_cast<std::size_t>(genre)]), genre);
    }
}

TEST(GenreTest, AnythingElseIsAnError)
{
    // These are one below and one above the range 0 to 8.
    for (int genre : {-1, 9}) {
        try {
            genreName(genre);
            ADD_FAILURE() << genre << " has a name";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Invalid genre specified!");
        }
    }
    // Names must match exactly, in case and in spelling.
    for (const char* name : {"Rock", "hip hop", "", "custom"}) {
        try {
            genreFromName(name);
            ADD_FAILURE() << name << " is a genre";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Invalid genre name specified!");
        }
    }
}

TEST(GenreTest, ARandomGenreIsOneOfTheEightNormalOnesInAlphabeticalOrderOfTheDraw)
{
    std::array<std::string, 8> alphabetical;
    std::copy(table.begin(), table.begin() + 8, alphabetical.begin());
    std::sort(alphabetical.begin(), alphabetical.end());
    constexpr int draws = 200;
    platform::Random::seed(7);
    std::vector<int> expected;
    for (int i = 0; i < draws; ++i)
        expected.push_back(randomInt(0, 7));
    platform::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < draws; ++i) {
        const int genre = randomGenre();
        // The same seed gives the same draws, so a draw of 0 picks the first name alphabetically,
        // classical, whose number is 7.
        EXPECT_EQ(genreName(genre), alphabetical[static_cast<std::size_t>(expected[static_cast<std::size_t>(i)])]);
        seen.insert(genre);
    }
    // In 200 draws every one of the eight appears.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}
