#pragma once

#include <string>

// Genres are indices: rock 0, jazz 1, disco 2, hiphop 3, country 4,
// reggae 5, techno 6, classical 7, and the special genre of rare records.
constexpr int rareGenre = 8;
constexpr int normalGenreCount = 8;

// Throws std::runtime_error "Invalid genre specified!" for any other index.
std::string genreName(int genre);
// Exact and case-sensitive; throws std::runtime_error "Invalid genre name
// specified!" for any other text.
int genreFromName(const std::string& name);
// True for the nine names genreFromName takes.
bool isGenreName(const std::string& name);
// One of the eight normal genres, never the rare one.
int randomGenre();
