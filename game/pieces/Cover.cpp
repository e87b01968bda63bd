#include "game/pieces/Cover.h"

#include "covers/CoverCache.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/pieces/Crate.h"
#include "game/pieces/DealContext.h"
#include "state/Genre.h"
#include "game/pieces/MissingCoverException.h"
#include "game/pieces/Record.h"

#include <optional>

namespace {

constexpr int haloZ = 10001;
// The genre icon keeps this share of its width off the cover's right edge.
constexpr float iconInset = 0.1f;
const char* const unknownAlbum = "Unknown Album";

// Covers are named by their file alone; the folders before it may hold
// hyphens (a home folder such as jean-luc).
std::string fileNameOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The positions of the name's first two hyphens.
struct Hyphens {
    std::size_t first;
    std::size_t second;
};

Hyphens hyphensOf(const std::string& name)
{
    const std::size_t first = name.find('-');
    const std::size_t second = first == std::string::npos ? std::string::npos : name.find('-', first + 1);
    return {first, second};
}

// The text from start on, at most length characters (a length reaching past
// the end, "not found" included, is cut there); nothing when the start lies
// beyond the end.
std::optional<std::string> fieldAt(const std::string& name, std::size_t start, std::size_t length)
{
    if (start > name.size())
        return std::nullopt;
    return name.substr(start, length);
}

std::string albumOrUnknown(const std::optional<std::string>& field, const std::string& path)
{
    if (field)
        return *field;
    mainLog().writeString("Unable to parse album name for " + path);
    return unknownAlbum;
}

int genreOfCrates(const std::vector<Crate*>* crates, const std::string& preference)
{
    if (crates) {
        const int index = randomInt(0, static_cast<int>(crates->size()) - 1);
        if (index < static_cast<int>(crates->size()) && (*crates)[static_cast<std::size_t>(index)])
            return (*crates)[static_cast<std::size_t>(index)]->getGenre();
    }
    if (preference.empty() || preference == "random" || preference == "i love it all!")
        return randomGenre();
    return genreFromName(preference);
}

bool drawsFromOwnList(const std::vector<Crate*>* crates, const DealContext* context)
{
    if (!crates)
        return false;
    const float chance = 1.0f / static_cast<float>(crates->size() + 1);
    return context && !context->customListId().empty() && randomChance(chance);
}

std::string cataloguePicture(int genre, bool ownList)
{
    CoverCatalogue& catalogue = CoverCatalogue::instance();
    if (genre == rareGenre)
        return catalogue.pickFile("rare");
    // An own list whose covers are not (yet) there deals the genre's.
    const bool custom = ownList && catalogue.hasFiles("custom");
    return catalogue.pickFile(custom ? "custom" : genreName(genre));
}

}

Cover::Cover(Engine* engine)
    : RecordHolder(engine)
{
}

Cover::Cover(Engine* engine, const std::vector<Crate*>* crates, const DealContext* context, bool forceRare,
    const std::string& genrePreference, bool noRare)
    : RecordHolder(engine)
{
    int genre = genreOfCrates(crates, genrePreference);
    const bool ownList = drawsFromOwnList(crates, context);
    const bool rare = forceRare || randomChance(propertyFloat("rare_chance"));
    if (rare && !noRare)
        genre = rareGenre;
    genreIcon = std::make_unique<GenreIcon>(engine, genre);
    genreIcon->hide();
    loadDealtImage(genre, ownList, context);
    static_cast<Hoverable*>(mainSprite)->addHalo("cover_halo")->setZ(haloZ);
    setPosition(mainSprite->getX(), mainSprite->getY());
}

Cover::Cover(Engine* engine, const Cover& twin)
    : RecordHolder(engine)
{
    loadImage(twin.path);
    if (twin.genreIcon) {
        genreIcon = std::make_unique<GenreIcon>(engine, twin.genreIcon->getGenre());
        genreIcon->hide();
    }
    setPosition(getX(), getY());
}

Cover::~Cover() = default;

std::unique_ptr<Cover> Cover::fromFile(Engine* engine, const std::string& name, const std::string& folder, bool rare)
{
    std::unique_ptr<Cover> cover(new Cover(engine));
    cover->loadImage(getSaveFolder() + "covers\\" + (rare ? "rare" : "static") + "\\" + folder + "\\" + name + ".jpg");
    return cover;
}

// The catalogue runs out of pictures before this runs out of tries: each
// failed one leaves it.
void Cover::loadDealtImage(int genre, bool ownList, const DealContext* context)
{
    if (genre == rareGenre && context && !context->recordToFindName().empty()) {
        loadImage(context->recordToFindName());
        return;
    }
    for (;;) {
        const std::string picture = cataloguePicture(genre, ownList);
        try {
            loadImage(picture);
            return;
        } catch (const MissingCoverException&) {
            CoverCatalogue::instance().forget(picture);
        }
    }
}

// The picture reads as a download is read (platform::Image): a cover cut
// short on disk fails here rather than showing grey where its data ends.
void Cover::loadImage(const std::string& imagePath)
{
    try {
        mainSprite = engine->addSprite("label", imagePath, false, true, false);
    } catch (const std::exception& error) {
        removeDamagedCover(imagePath, error.what());
        throw MissingCoverException(error.what());
    }
    mainSprite->setZ(propertyInt("z_cover_min"));
    path = imagePath;
    artistName = parseArtist(imagePath);
    albumName = parseAlbum(imagePath);
    third = parseThirdField(imagePath);
}

std::string Cover::parseArtist(const std::string& path)
{
    // Up to the blank before the first hyphen; without one, the whole name.
    const std::string name = fileNameOf(path);
    return name.substr(0, hyphensOf(name).first - 1);
}

std::string Cover::parseAlbum(const std::string& path)
{
    // From after "- " up to the blank before the second hyphen.
    const std::string name = fileNameOf(path);
    const Hyphens hyphens = hyphensOf(name);
    std::optional<std::string> album;
    if (hyphens.first != std::string::npos)
        album = fieldAt(name, hyphens.first + 2, hyphens.second - hyphens.first - 3);
    return albumOrUnknown(album, path);
}

std::string Cover::parseThirdField(const std::string& path)
{
    // From after the second "- " up to the extension's dot.
    const std::string name = fileNameOf(path);
    const Hyphens hyphens = hyphensOf(name);
    std::optional<std::string> field;
    if (hyphens.second != std::string::npos) {
        const std::size_t dot = name.find('.', hyphens.second);
        field = fieldAt(name, hyphens.second + 2, dot - hyphens.second - 2);
    }
    return albumOrUnknown(field, path);
}

// The genre icon sits on the picture, inside the right edge: a corner
// would cover the names printed at the top and bottom, and in the pool's
// right-hand column run off the screen.
void Cover::setPosition(float x, float y)
{
    RecordHolder::setPosition(x, y);
    if (genreIcon) {
        const Sprite* icon = genreIcon->getSprite();
        const float inset = icon->getWidth() * iconInset;
        genreIcon->setPosition(x + mainSprite->getWidth() - icon->getWidth() - inset,
            y + (static_cast<float>(mainSprite->getHeight()) - static_cast<float>(icon->getHeight())) * 0.5f);
    }
    if (backSprite)
        backSprite->setPosition(x, y);
}

void Cover::hide()
{
    hideHalo();
    if (genreIcon)
        genreIcon->hide();
    mainSprite->hide();
    if (backSprite)
        backSprite->hide();
}

void Cover::show()
{
    if (backShown) {
        backSprite->show();
        return;
    }
    mainSprite->show();
    if (genreIcon && hasRecord())
        genreIcon->show();
}

void Cover::setZ(int z)
{
    mainSprite->setZ(z);
    if (backSprite)
        backSprite->setZ(z);
}

void Cover::setColour(std::uint32_t argb)
{
    mainSprite->setColour(argb);
    if (backSprite)
        backSprite->setColour(argb);
}

bool Cover::setRecord(Record* record)
{
    if (hasRecord() || !matches(*record) || !RecordHolder::setRecord(record))
        return false;
    record->hide();
    if (genreIcon)
        genreIcon->show();
    return true;
}

bool Cover::matches(const Record& record) const
{
    if (propertyInt("cheat_autoMatch") != 0)
        return true;
    const Sprite* label = record.getLabelSprite();
    return label && label->getTextureName() == mainSprite->getTextureName();
}

Sprite* Cover::flip()
{
    backShown = !backShown;
    const bool showIcon = genreIcon && hasRecord();
    if (!backShown) {
        backSprite->hide();
        if (showIcon)
            genreIcon->show();
        mainSprite->show();
        return mainSprite;
    }
    mainSprite->hide();
    if (!backSprite) {
        backSprite = engineOwned(engine, engine->addSpriteByKey("coverBack"));
        backSprite->setZ(getZ());
        backSprite->setScaleX(mainSprite->getScaleX());
        backSprite->setScaleY(mainSprite->getScaleY());
        backSprite->setPosition(getX(), getY());
    }
    if (showIcon)
        genreIcon->hide();
    backSprite->show();
    return backSprite.get();
}

void Cover::turnFaceUp()
{
    if (backShown)
        flip();
}

void Cover::turnFaceDown()
{
    if (!backShown)
        flip();
}

bool Cover::isSpecial() const
{
    return genreIcon && genreIcon->getGenre() == rareGenre;
}

void Cover::hideHalo()
{
    if (auto* hoverable = dynamic_cast<Hoverable*>(mainSprite))
        hoverable->hideHalo();
}

bool Cover::sameImageAs(const Cover& other) const
{
    return labelImageName() == other.labelImageName();
}

std::string Cover::labelImageName() const
{
    return mainSprite->getTextureName();
}

std::string Cover::genreName() const
{
    return genreIcon ? genreIcon->getName() : std::string();
}

void Cover::releaseGenreIcon()
{
    genreIcon.reset();
}
