#pragma once

#include "engine/PendingTimers.h"
#include "engine/SpriteContainer.h"
#include "engine/EngineOwned.h"
#include "game/pieces/GenreIcon.h"

#include <functional>
#include <list>
#include <memory>
#include <vector>

class BitmapFont;
class Label;
class StarBursts;
class RecordHolder;
class SoundSample;

// The crate of one genre on the playing screen. Filed covers go in; it
// counts them in a label (up to its capacity), shows a stack that grows
// with them, announces when it holds ten, and at the level's end empties
// itself: the covers fly out one after another to the organ notes of its
// own pitch, and it fades.
class Crate : public SpriteContainer {
public:
    // Hears each cover of an emptied crate when it arrives at the score
    // card; the cover is out of the crate by then.
    using CoverArrival = std::function<void(RecordHolder* cover)>;

    // The position number picks one of four crate pictures; order is the
    // number of crates built before this one and raises its notes' pitch.
    // Its timers wait with the screen's; its stars are the screen's.
    Crate(Engine* engine, int genre, BitmapFont* labelFont, int positionNumber, int order, CoverArrival coverArrived,
        PendingTimers& screenTimers, StarBursts& bursts);
    ~Crate() override;

    void setPosition(float x, float y) override;
    void hide() override;
    void show() override;
    void setZ(int z) override;
    void fade(std::uint32_t argb, float speed, std::function<void()> callback) override;
    void setColour(std::uint32_t argb) override;

    int getGenre() const { return genreIcon->getGenre(); }
    // cheat_freeRecords + the covers added, + 1 while one is on its way.
    int recordCount() const;
    // A cover is on its way by automatic crating; the next addRecord clears it.
    void setPending() { pending = true; }
    // A new level counts from the start again.
    void clearLevelCount();
    bool isPending() const { return pending; }

    void addRecord(RecordHolder* cover);
    // Takes the cover out and shows it again.
    void removeRecord(RecordHolder* cover);
    const std::list<RecordHolder*>& getRecords() const { return records; }
    void updateCountLabel();
    // The level-end emptying.
    void empty();

    // When the i-th filed cover starts to leave the crate (milliseconds).
    static float startDelay(int i);

private:
    void loadNotes(int order);
    void showFullMessage();
    void emptyCover(RecordHolder* cover, int i);

    std::unique_ptr<GenreIcon> genreIcon;
    std::unique_ptr<Label> countLabel;
    EngineOwned<Sprite> frontSprite;
    EngineOwned<Sprite> stackSprite;
    EngineOwned<Sprite> fullMessage;
    int added = 0;
    std::list<RecordHolder*> records;
    bool pending = false;
    CoverArrival coverArrived;
    std::vector<SoundSample*> notes;
    SoundSample* crashSample = nullptr;
    PendingTimers timers;
    StarBursts* bursts;
};
