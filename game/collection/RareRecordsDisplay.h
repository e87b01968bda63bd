#pragma once

#include "engine/EngineOwned.h"
#include "engine/Fadeable.h"
#include "engine/ui/StarBursts.h"

#include <cstdint>
#include <string>
#include <vector>

class Cover;
class Engine;
class Inventory;
class ScreenInventory;
class SoundSample;
class Sprite;

// The shelf of the rare records a player has found, on the inventory
// screen: a small cover for each rare record and a locked picture for each
// place still empty, 16 places in three rows drawn in perspective (6, 6 and
// 4). A record just caught can be hidden, then revealed with a fade, a star
// burst and a chime. The shelf is one of the engine's fadeables, so the
// screen's fades move all of it.
class RareRecordsDisplay final : public Fadeable {
public:
    static constexpr int placeCount = 16;

    RareRecordsDisplay(Engine* engine, const Inventory* inventory);
    ~RareRecordsDisplay();
    RareRecordsDisplay(const RareRecordsDisplay&) = delete;
    RareRecordsDisplay& operator=(const RareRecordsDisplay&) = delete;

    // Makes the places anew from the inventory's rare records, in the order
    // they were found, keeping the shelf's colour and whether it shows. With
    // more records than places the newest take the places. A record whose
    // picture is gone keeps its place with the locked picture (and a log
    // line).
    void build();
    // The origin the places are laid out from.
    void setPosition(float x, float y);

    // The first place's colour; setting it colours every place.
    std::uint32_t getColour() const override;
    void setColour(std::uint32_t argb) override;

    // Every place shows, except a record hidden until its reveal.
    void showSlots();
    void hideSlots();

    // Whether a place holds the cover's picture (its path as loaded, compared
    // whole and case-sensitively).
    bool hasCover(const Cover& cover) const;
    bool hasPicture(const std::string& path) const;

    // The newest record hides until revealFound.
    void concealFound();
    // The newest record fades in with stars and a chime; once it is there
    // the screen's next-level button comes back.
    void revealFound(ScreenInventory& screen);
    // The chime, lower with low.
    void playChimes(bool low);

    // The place of the newest record; -1 when none is owned.
    int newestIndex() const { return newest; }
    // The place hidden until its reveal; -1 when none.
    int concealedIndex() const { return concealed; }
    int slotCount() const { return static_cast<int>(slots.size()); }
    const Sprite& slotSprite(int index) const;

private:
    struct Slot {
        EngineOwned<Sprite> sprite;
        // The record's picture; empty for a locked place.
        std::string picture;
    };

    Slot makeRecordSlot(const std::string& key);
    Slot makeLockedSlot();
    void prepare(Sprite& sprite, std::uint32_t colour) const;
    void layOut(int index);
    // The colour the places wear now: the first one not hidden for a reveal.
    std::uint32_t wornColour() const;

    Engine* engine;
    const Inventory* inventory;
    std::vector<Slot> slots;
    float originX = 0;
    float originY = 0;
    int newest = -1;
    int concealed = -1;
    bool shown = true;
    SoundSample* chimes;
    StarBursts bursts;
};
