/*
 * Keeps the score table, seeded with six names and scores when empty and sorted by score on each
 * insertion.
 */
#include "state/HighScores.h"

#include <algorithm>

HighScores::HighScores()
{
    fillDefaults();
}

void HighScores::fillDefaults()
{
    if (!table.empty())
        return;
    table = {{"Pindle", 100000}, {"Jorrin", 90000}, {"Vell", 70000}, {"Idrela", 50000}, {"Torvin", 30000},
        {"Quillbarn", 10000}};
}

void HighScores::insert(const std::string& name, int score)
{
    table.push_back({name, score});
    // Stable: among equal scores the older entries keep their places.
    std::stable_sort(table.begin(), table.end(),
        [](const HighScore& left, const HighScore& right) { return left.score > right.score; });
    // With ten entries already, a new 50000 goes after any 50000 already there, and the eleventh,
    // lowest row is dropped.
    if (table.size() > maxEntries)
        table.resize(maxEntries);
}
