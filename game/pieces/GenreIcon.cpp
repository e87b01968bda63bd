/*
 * Shows the icon picture of a genre; the rare genre borrows genre 0's picture, while getName still
 * names the rare genre itself.
 */
#include "game/pieces/GenreIcon.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "state/Genre.h"

GenreIcon::GenreIcon(Engine* engine, int genre)
    : SpriteContainer(engine)
    , genre(genre)
{
    const std::string pictureGenre = genre == rareGenre ? genreName(0) : genreName(genre);
    mainSprite = engine->addSpriteByKey("genreIcon_" + pictureGenre);
    mainSprite->setZ(propertyInt("z_genreIcon"));
}

std::string GenreIcon::getName() const
{
    return genreName(genre);
}
