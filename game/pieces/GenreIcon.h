#pragma once

#include "engine/SpriteContainer.h"

#include <string>

// The small picture of a genre, worn by covers and crates. Rare records
// show the rock picture.
class GenreIcon : public SpriteContainer {
public:
    GenreIcon(Engine* engine, int genre);

    int getGenre() const { return genre; }
    std::string getName() const;

private:
    int genre;
};
