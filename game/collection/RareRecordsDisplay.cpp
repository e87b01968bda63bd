/*
 * Keeps a sixteen-place shelf of rare-record covers in step with the inventory and animates the
 * arrival of the newest one. build fills the places from the newest rare keys, pads them with
 * locked pictures, and lays each place out from a shared origin using per-row shrink and shift
 * values. As an engine fadeable, the shelf receives colour changes that setColour passes to every
 * sprite. concealFound and revealFound work as a pair: the concealed index keeps showSlots from
 * uncovering the newest record until revealFound fades it in.
 */
#include "game/collection/RareRecordsDisplay.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/collection/ScreenInventory.h"
#include "state/Inventory.h"

#include <algorithm>

namespace {

constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr float revealFadeSpeed = 1.0f;
constexpr int revealStars = 17;
constexpr float starBoxScale = 1.5f;
constexpr float lowChimeHertz = 30000.0f;
constexpr float chimeHertz = 44100.0f;
constexpr int placesInARow = 6;

// How a row of the shelf is seen: its covers shrink and close up toward
// the back, each row a little differently.
struct RowLook {
    float shrinkPerPlace;
    float growth;
    float xShift;
};

// Indexed by row, so it covers rows 0 to 2, which are all the rows 16 places reach.
constexpr RowLook rowLooks[] = {{0.063f, 0.05f, 0}, {0.064f, 0.045f, 25}, {0.07f, 0.05f, -5}};

float yShift(int row, float i)
{
    if (row == 0)
        return 7.2f * i - 1;
    if (row == 1)
        return 0.8f * i - 3;
    // The back row's shift is truncated toward zero; for i 1 it is -7.
    return static_cast<float>(static_cast<int>(-(6 * i) - 1));
}

// Places 0-5 are the first row; then rows of six from place 6 on.
struct Place {
    int row;
    int i;
};

Place placeOf(int index)
{
    if (index < placesInARow)
        return {0, index};
    // Rows after the first are counted from place 6: place 13 gives row (13-6)/6+1 = 2 and i =
    // 13-12 = 1.
    const int row = (index - placesInARow) / placesInARow + 1;
    return {row, index - placesInARow * row};
}

}

RareRecordsDisplay::RareRecordsDisplay(Engine* engine, const Inventory* inventory)
    : engine(engine)
    , inventory(inventory)
    , bursts(*engine)
{
    build();
    chimes = engine->addSample(resources().getAsset("rareChimes"), "rareChimes", false);
    engine->addFadeable(this);
}

RareRecordsDisplay::~RareRecordsDisplay()
{
    // Dropped from the fadeables before the places go, so the engine no longer holds this shelf
    // once its sprites are gone.
    engine->removeFadeable(this);
    while (!slots.empty())
        slots.pop_back();
}

void RareRecordsDisplay::build()
{
    // Read before clearing: the first build finds no places and starts opaque, while a rebuild
    // keeps the colour the places wore, skipping one hidden for a reveal.
    const std::uint32_t colour = slots.empty() ? opaqueWhite : wornColour();
    while (!slots.empty())
        slots.pop_back();
    const std::vector<std::string>& keys = inventory->rareKeys;
    // Only the newest keys fit: with 20 keys, keys 4 to 19 fill places 0 to 15 and newest becomes
    // 15; with no keys, newest is -1.
    const std::size_t shelved = std::min(keys.size(), static_cast<std::size_t>(placeCount));
    for (auto key = keys.end() - static_cast<std::ptrdiff_t>(shelved); key != keys.end(); ++key)
        slots.push_back(makeRecordSlot(*key));
    newest = static_cast<int>(slots.size()) - 1;
    concealed = -1;
    // Locked pictures pad the shelf, so it has 16 places after every build.
    while (slots.size() < placeCount)
        slots.push_back(makeLockedSlot());
    for (int index = 0; index < slotCount(); ++index) {
        prepare(*slots[static_cast<std::size_t>(index)].sprite, colour);
        layOut(index);
    }
}

RareRecordsDisplay::Slot RareRecordsDisplay::makeRecordSlot(const std::string& key)
{
    const std::string picture = getStaticCoversFolder() + genreFromKey(key) + "\\" + coverNameFromKey(key) + ".jpg";
    try {
        return Slot{engineOwned(engine, engine->addSprite("rareCover", picture, false, false, false)), picture};
    } catch (const std::exception& error) {
        // The record stays owned and on the shelf, only its picture is gone.
        mainLog().writeString("Rare record shown locked, its picture is missing: " + picture + " (" + error.what()
            + ")");
        Slot locked = makeLockedSlot();
        // The path stays on the locked place so hasPicture still finds this record.
        locked.picture = picture;
        return locked;
    }
}

RareRecordsDisplay::Slot RareRecordsDisplay::makeLockedSlot()
{
    return Slot{engineOwned(engine, engine->addSpriteByKey("rareRecordLocked")), ""};
}

void RareRecordsDisplay::prepare(Sprite& sprite, std::uint32_t colour) const
{
    sprite.setZ(propertyInt("z_overlay") + 10);
    sprite.setColour(colour);
    sprite.setQuadDrawing(true);
    // Visibility follows shown, so a rebuild while the shelf is hidden stays hidden.
    sprite.setVisible(shown);
}

void RareRecordsDisplay::layOut(int index)
{
    const Place place = placeOf(index);
    const auto i = static_cast<float>(place.i);
    const RowLook& look = rowLooks[place.row];
    // Row 0, i 2: scale 1 - 0.126 + 0.05 = 0.924 and spacing 1 - 0.06 = 0.94, so covers shrink and
    // close up toward the back.
    const float scale = 1 - look.shrinkPerPlace * i + look.growth;
    const float spacing = 1 - 0.03f * i;
    Sprite& sprite = *slots[static_cast<std::size_t>(index)].sprite;
    sprite.setPerspective(place.row);
    const float coverScale = propertyFloat("rareRecords_cover_scale") * scale;
    sprite.setScaleX(coverScale);
    sprite.setScaleY(coverScale);
    const float x = originX + propertyIntAsFloat("rareRecordsDisplay_x")
        + propertyIntAsFloat("rareRecordsDisplay_offset_x") * (i - 1) * spacing + look.xShift;
    const float y = originY + propertyIntAsFloat("rareRecordsDisplay_rowHeight") * static_cast<float>(place.row)
        + propertyIntAsFloat("rareRecordsDisplay_y") + yShift(place.row, i);
    // Coordinates are truncated to whole pixels.
    sprite.setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
}

void RareRecordsDisplay::setPosition(float x, float y)
{
    originX = x;
    originY = y;
    for (int index = 0; index < slotCount(); ++index)
        layOut(index);
}

std::uint32_t RareRecordsDisplay::getColour() const
{
    return slots.empty() ? 0 : slots.front().sprite->getColour();
}

void RareRecordsDisplay::setColour(std::uint32_t argb)
{
    for (Slot& slot : slots)
        slot.sprite->setColour(argb);
}

std::uint32_t RareRecordsDisplay::wornColour() const
{
    for (int index = 0; index < slotCount(); ++index) {
        // The concealed place is transparent, so its colour would not stand for the shelf.
        if (index != concealed)
            return slots[static_cast<std::size_t>(index)].sprite->getColour();
    }
    return opaqueWhite;
}

void RareRecordsDisplay::showSlots()
{
    shown = true;
    for (int index = 0; index < slotCount(); ++index)
        slots[static_cast<std::size_t>(index)].sprite->setVisible(index != concealed);
}

void RareRecordsDisplay::hideSlots()
{
    shown = false;
    for (Slot& slot : slots)
        slot.sprite->hide();
    bursts.clear();
}

bool RareRecordsDisplay::hasCover(const Cover& cover) const
{
    return hasPicture(cover.imagePath());
}

bool RareRecordsDisplay::hasPicture(const std::string& path) const
{
    // An empty path never matches, so locked places with no picture are never taken for a cover.
    return !path.empty()
        && std::any_of(slots.begin(), slots.end(), [&path](const Slot& slot) { return slot.picture == path; });
}

void RareRecordsDisplay::concealFound()
{
    if (newest < 0)
        return;
    Sprite& sprite = *slots[static_cast<std::size_t>(newest)].sprite;
    // Made transparent as well as hidden so the fade in revealFound starts from nothing.
    sprite.setColour(transparentWhite);
    sprite.hide();
    concealed = newest;
}

void RareRecordsDisplay::revealFound(ScreenInventory& screen)
{
    concealed = -1;
    // With no record owned there is nothing to reveal, and the buttons come back at once.
    if (newest < 0) {
        screen.showButtons(true);
        return;
    }
    Sprite& sprite = *slots[static_cast<std::size_t>(newest)].sprite;
    sprite.setColour(transparentWhite);
    sprite.show();
    sprite.fade(opaqueWhite, revealFadeSpeed, [&screen] { screen.showButtons(true); });
    const float width = sprite.getWidth() * sprite.getScaleX();
    const float height = static_cast<float>(sprite.getHeight()) * sprite.getScaleY();
    // Stars spread over a box 1.5 times the cover's drawn size, centred on it.
    bursts.burst(sprite.getX() + width / 2, sprite.getY() + height / 2, width * starBoxScale,
        height * starBoxScale, revealStars);
    // Resets the pitch, since playChimes may have left it low.
    chimes->setFrequency(chimeHertz);
    chimes->play();
}

void RareRecordsDisplay::playChimes(bool low)
{
    chimes->setFrequency(low ? lowChimeHertz : chimeHertz);
    chimes->play();
}

const Sprite& RareRecordsDisplay::slotSprite(int index) const
{
    // at checks the index and throws for one outside the places.
    return *slots.at(static_cast<std::size_t>(index)).sprite;
}
