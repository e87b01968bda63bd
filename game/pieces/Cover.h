#pragma once

#include "engine/EngineOwned.h"
#include "game/pieces/GenreIcon.h"
#include "game/pieces/RecordHolder.h"

#include <memory>
#include <string>
#include <vector>

class Crate;
class DealContext;
class Sprite;

// An album cover: the pool item that catches the records with its picture
// on their label. Its picture's file name carries the artist, the album and
// a third field (the ASIN of a downloaded cover). A cover shows its genre
// icon while it holds a record, and can be turned face down.
class Cover : public RecordHolder {
public:
    // Deals a cover for play: its genre from a crate of the list (or from
    // the preference when there is no list), now and then from the player's
    // own list or a rare one, and a picture of that genre from the
    // catalogue. The list and the context may be null. A catalogue picture
    // that cannot be loaded leaves the catalogue and another is dealt; the
    // context's record to find that cannot be loaded throws
    // MissingCoverException.
    Cover(Engine* engine, const std::vector<Crate*>* crates, const DealContext* context, bool forceRare,
        const std::string& genrePreference, bool noRare);
    // A cover showing the same picture as the other, with a hidden genre
    // icon of its genre (the pairs of the memory round).
    Cover(Engine* engine, const Cover& twin);
    ~Cover() override;

    // A stored cover of the collection pages: covers\static\<folder>\<name>.jpg
    // (covers\rare\... for a rare one) in the save folder; no genre icon.
    [[nodiscard]] static std::unique_ptr<Cover> fromFile(Engine* engine, const std::string& name,
        const std::string& folder, bool rare);

    // The fields of a cover file name "artist - album - third.jpg", read
    // from the file name only (the folders before it may hold hyphens).
    // A field that cannot be split is logged and reads "Unknown Artist" or
    // "Unknown Album".
    static std::string parseArtist(const std::string& path);
    static std::string parseAlbum(const std::string& path);
    static std::string parseThirdField(const std::string& path);

    void setPosition(float x, float y) override;
    // Both faces go; showing brings back the face that is up.
    void hide() override;
    void show() override;
    void setZ(int z) override;
    void setColour(std::uint32_t argb) override;

    bool setRecord(Record* record) override;
    bool matches(const Record& record) const override;
    Sprite* flip() override;
    void turnFaceUp() override;
    void turnFaceDown() override;
    bool isSpecial() const override;
    virtual void hideHalo();

    bool sameImageAs(const Cover& other) const;
    // The texture name of the cover's picture (what record labels match).
    std::string labelImageName() const;
    // The picture's path as it was loaded (its case kept).
    const std::string& imagePath() const { return path; }
    const std::string& artist() const { return artistName; }
    const std::string& album() const { return albumName; }
    const std::string& thirdField() const { return third; }
    // Empty for a cover without genre icon.
    std::string genreName() const;
    GenreIcon* getGenreIcon() const { return genreIcon.get(); }
    void releaseGenreIcon();
    bool isBackShown() const { return backShown; }

protected:
    explicit Cover(Engine* engine);

    // Throws MissingCoverException when the picture cannot be made; a
    // damaged picture of the cover cache is deleted and logged on the way.
    void loadImage(const std::string& imagePath);

private:
    void loadDealtImage(int genre, bool ownList, const DealContext* context);

    std::unique_ptr<GenreIcon> genreIcon;
    bool backShown = false;
    EngineOwned<Sprite> backSprite;
    std::string artistName;
    std::string albumName;
    std::string third;
    std::string path;
};
