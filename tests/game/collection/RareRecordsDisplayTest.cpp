/*
 * Tests the rare-records shelf that the inventory screen builds: where its places stand, which
 * owned rare records fill them, how a newly found record is concealed and later revealed with a
 * fade, stars and the next-level button, and at which pitch the chimes play. Each test starts from
 * a fresh InventoryScene. Records are owned through ownRareRecords before shelf() is called,
 * because shelf() has the screen create the display from the inventory as it stands at that
 * moment. Time moves only through pieces().run, which drives the effect timers that the reveal
 * waits on.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "game/pieces/Cover.h"
#include "game/collection/InventoryTesting.h"
#include "game/collection/RareRecordsDisplay.h"
#include "game/collection/ScreenInventory.h"
#include "platform/Audio.h"
#include "state/Inventory.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace audio = platform::audio;

namespace {

// Colours with alpha in the top byte, which is how the fade check reads it with >> 24: fully
// transparent white, then fully opaque white.
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;

// Folds letters one byte at a time. The cast to unsigned char keeps std::tolower defined for bytes
// above 127. The tests expect sprites to report texture names in this lower-case form.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The shelf of the inventory screen, as the screen makes it.
class RareRecordsDisplayTest : public ::testing::Test {
protected:
    // Has the screen create its display from the collection as it is now, so records owned later
    // appear only after build(). The reference points into the screen, which keeps the display.
    RareRecordsDisplay& shelf()
    {
        ScreenInventory& screen = scene.screen();
        screen.createRareRecordsDisplay();
        return *screen.getRareRecordsDisplay();
    }

    // Sprite names in place order: "rareCover" for a place holding a record and "rareRecordLocked"
    // for an empty one, as the owned tests expect.
    std::vector<std::string> slotNames(const RareRecordsDisplay& display) const
    {
        std::vector<std::string> names;
        for (int index = 0; index < display.slotCount(); ++index)
            names.push_back(display.slotSprite(index).getName());
        return names;
    }

    std::vector<bool> slotVisibility(const RareRecordsDisplay& display) const
    {
        std::vector<bool> visible;
        for (int index = 0; index < display.slotCount(); ++index)
            visible.push_back(display.slotSprite(index).isVisible());
        return visible;
    }

    // Counts drawn scene entries whose names begin with "star" or "smallStar"; rfind(prefix, 0) ==
    // 0 is a starts-with test. The count is 17 after a reveal and 0 while the screen is hidden.
    int starCount()
    {
        const Scene shown = scene.harness().scene();
        const std::vector<SceneEntry>& entries = shown.entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const SceneEntry& entry) {
            return entry.name.rfind("star", 0) == 0 || entry.name.rfind("smallStar", 0) == 0;
        }));
    }

    // Fetches the engine's rareChimes sample. The pitch tests read its handle after playing, so
    // they rely on getting back the same sample the display plays.
    SoundSample& chimes()
    {
        return *scene.engine().addSample(ResourceManager::instance().getAsset("rareChimes"), "rareChimes", false);
    }

    InventoryScene scene;
};

// Where each place of the shelf stands with the shipped layout: display at
// (146, 176), 84 pixels apart, rows 118 apart, covers at 0.62.
struct PlaceCase {
    std::string name;
    int index;
    float x;
    float y;
    // 0 for the front row, 1 for the middle row, 2 for the back row; this decides which of the two
    // skews must be non-zero.
    int perspective;
    // The cover scale 0.62 times the place's own factor, for example 0.62 × 1.05 = 0.651 for the
    // first place.
    float scale;
};

// Prints only the case name, so gtest names failing cases by place and not by a dump of their
// fields.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class RareRecordsDisplayLayoutTest : public RareRecordsDisplayTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RareRecordsDisplayLayoutTest, PlacesStandInThreeRowsInPerspective)
{
    const RareRecordsDisplay& display = shelf();
    const PlaceCase& place = GetParam();
    const Sprite& sprite = display.slotSprite(place.index);
    EXPECT_FLOAT_EQ(sprite.getX(), place.x);
    EXPECT_FLOAT_EQ(sprite.getY(), place.y);
    // A tolerance of 1e-4 allows for rounding in the product of the two factors.
    EXPECT_NEAR(sprite.getScaleX(), place.scale, 1e-4);
    EXPECT_NEAR(sprite.getScaleY(), place.scale, 1e-4);
    EXPECT_TRUE(sprite.isQuadDrawing());
    // The back rows lean: the middle row at its top, the back row also at
    // its bottom.
    EXPECT_EQ(sprite.skewTopLeft() != 0, place.perspective >= 1);
    EXPECT_EQ(sprite.skewBottomLeft() != 0, place.perspective == 2);
    // Drawn ten layers above the overlay depth read from the game's properties.
    EXPECT_EQ(sprite.getZ(), ResourceManager::instance().getPropertyInt("z_overlay") + 10);
    // Fetched again through the screen. Moving the screen by (10, 20) then shows that the places
    // follow the screen's position and are not fixed screen coordinates.
    const Sprite& same = scene.screen().getRareRecordsDisplay()->slotSprite(place.index);
    scene.screen().setPosition(10, 20);
    EXPECT_FLOAT_EQ(same.getX(), place.x + 10) << "laid out from the screen's position";
    EXPECT_FLOAT_EQ(same.getY(), place.y + 20);
}

// Indices 0–5 form the front row, 6–11 the middle row and 12–15 the back row: 6 + 6 + 4 = 16
// places.
INSTANTIATE_TEST_SUITE_P(Places, RareRecordsDisplayLayoutTest,
    ::testing::Values(PlaceCase{"FirstOfTheFrontRow", 0, 62, 175, 0, 0.62f * 1.05f},
        PlaceCase{"LastOfTheFrontRow", 5, 431, 211, 0, 0.62f * 0.735f},
        PlaceCase{"FirstOfTheMiddleRow", 6, 87, 291, 1, 0.62f * 1.045f},
        PlaceCase{"LastOfTheMiddleRow", 11, 456, 295, 1, 0.62f * 0.725f},
        PlaceCase{"FirstOfTheBackRow", 12, 57, 411, 2, 0.62f * 1.05f},
        PlaceCase{"LastOfTheBackRow", 15, 293, 393, 2, 0.62f * 0.84f}),
    CaseName());

struct OwnedCase {
    std::string name;
    int owned;
    int records;
    // Index of the most recently found record on the shelf, or -1 when there is none.
    int newest;
};

void PrintTo(const OwnedCase& c, std::ostream* out) { *out << c.name; }

class RareRecordsDisplayOwnedTest : public RareRecordsDisplayTest, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(RareRecordsDisplayOwnedTest, SixteenPlacesRecordsFirstThenLocked)
{
    scene.ownRareRecords(GetParam().owned);
    const RareRecordsDisplay& display = shelf();
    // Fills `records` copies of "rareCover", then pads with "rareRecordLocked" up to the place
    // count; "Three" gives 3 covers followed by 13 locked places.
    std::vector<std::string> expected(static_cast<std::size_t>(GetParam().records), "rareCover");
    expected.resize(RareRecordsDisplay::placeCount, "rareRecordLocked");
    EXPECT_EQ(slotNames(display), expected);
    EXPECT_EQ(display.newestIndex(), GetParam().newest);
    EXPECT_EQ(slotVisibility(display), std::vector<bool>(RareRecordsDisplay::placeCount, true));
}

// "MoreThanThePlaces": 18 owned records still fill only the 16 places, and the newest sits at the
// last place, 15.
INSTANTIATE_TEST_SUITE_P(Owned, RareRecordsDisplayOwnedTest,
    ::testing::Values(OwnedCase{"None", 0, 0, -1}, OwnedCase{"Three", 3, 3, 2}, OwnedCase{"Sixteen", 16, 16, 15},
        OwnedCase{"MoreThanThePlaces", 18, 16, 15}),
    CaseName());

TEST_F(RareRecordsDisplayTest, RecordsTakeThePlacesInTheOrderFoundTheNewestWhenTooMany)
{
    // With 18 owned, the two found first are dropped: place i shows rare[i + 2], and rare[1] is
    // not on the shelf. This relies on ownRareRecords collecting in the order that bundledCovers
    // lists them.
    scene.ownRareRecords(18);
    const std::vector<std::string> rare = scene.pieces().bundledCovers("rare");
    const RareRecordsDisplay& display = shelf();
    EXPECT_FALSE(display.hasPicture(rarePicture(rare[1])));
    for (int index = 0; index < RareRecordsDisplay::placeCount; ++index) {
        const std::string picture = rarePicture(rare[static_cast<std::size_t>(index + 2)]);
        EXPECT_TRUE(display.hasPicture(picture)) << index;
        EXPECT_EQ(display.slotSprite(index).getTextureName(), lowerCase(picture)) << index;
    }
}

TEST_F(RareRecordsDisplayTest, RevealingWithoutARecordStillGivesTheButtonBack)
{
    ScreenInventory& screen = scene.screen();
    RareRecordsDisplay& display = shelf();
    screen.showButtons(false);
    // With nothing owned, nothing is concealed (index -1). revealFound must still enable the
    // next-level button that showButtons(false) took away.
    display.concealFound();
    EXPECT_EQ(display.concealedIndex(), -1);
    display.revealFound(screen);
    EXPECT_TRUE(screen.nextLevelButton().isEnabled());
    EXPECT_EQ(slotVisibility(display), std::vector<bool>(RareRecordsDisplay::placeCount, true));
}

TEST_F(RareRecordsDisplayTest, ARecordWhosePictureIsGoneShowsLockedAndIsLogged)
{
    const std::string missing = "Ghost Quartet - Vanished Session - B000000000.jpg";
    // The key of a cover file that does not exist is added before one real record, so it counts as
    // found first and takes place 0.
    scene.inventory().addCover(rareKey(missing), true);
    scene.ownRareRecords(1);
    const RareRecordsDisplay& display = shelf();
    EXPECT_EQ(display.slotSprite(0).getName(), "rareRecordLocked");
    EXPECT_EQ(display.slotSprite(1).getName(), "rareCover");
    EXPECT_EQ(display.newestIndex(), 1);
    EXPECT_TRUE(display.hasPicture(rarePicture(missing))) << "still owned: never offered again";
    const std::vector<std::string> log = scene.logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&missing](const std::string& line) {
        return line.rfind("Rare record shown locked, its picture is missing: " + rarePicture(missing), 0) == 0;
    }));
    // Hiding and showing the screen must not leave the locked place hidden.
    scene.screen().hide();
    scene.screen().show();
    EXPECT_EQ(slotVisibility(display), std::vector<bool>(RareRecordsDisplay::placeCount, true));
}

TEST_F(RareRecordsDisplayTest, RebuildingKeepsTheShelfsColourAndVisibility)
{
    scene.ownRareRecords(2);
    RareRecordsDisplay& display = shelf();
    display.setColour(0x80FFFFFF);
    display.hideSlots();
    // A third record is owned after the display was made, so build() makes new sprites. The stored
    // colour and the hidden state must carry over to them.
    scene.ownRareRecords(3);
    display.build();
    for (int index = 0; index < display.slotCount(); ++index) {
        EXPECT_EQ(display.slotSprite(index).getColour(), 0x80FFFFFFu) << index;
        EXPECT_FALSE(display.slotSprite(index).isVisible()) << "not drawn over the game while the screen is away";
    }
    EXPECT_EQ(display.getColour(), 0x80FFFFFFu);
}

TEST_F(RareRecordsDisplayTest, HasCoverComparesThePicturesPathWhole)
{
    scene.ownRareRecords(2);
    const std::vector<std::string> rare = scene.pieces().bundledCovers("rare");
    const RareRecordsDisplay& display = shelf();
    // Cover::fromFile gets the file name without its extension. With two records owned, rare[0] is
    // on the shelf and rare[2] is not.
    const std::unique_ptr<Cover> owned = Cover::fromFile(&scene.engine(), rare[0].substr(0, rare[0].rfind('.')),
        "rare", false);
    const std::unique_ptr<Cover> other = Cover::fromFile(&scene.engine(), rare[2].substr(0, rare[2].rfind('.')),
        "rare", false);
    EXPECT_TRUE(display.hasCover(*owned));
    EXPECT_FALSE(display.hasCover(*other));
    EXPECT_FALSE(display.hasPicture(lowerCase(rarePicture(rare[0])))) << "the same file in other letter case";
    // An empty path matches no place, even though empty places hold no picture.
    EXPECT_FALSE(display.hasPicture(""));
}

// As after a rare catch: the screen comes up over the running level with
// its next-level button away, and reveals the record a moment later.
TEST_F(RareRecordsDisplayTest, AConcealedRecordIsRevealedAMomentAfterTheScreenShows)
{
    scene.ownRareRecords(3);
    ScreenInventory& screen = scene.screen();
    RareRecordsDisplay& display = shelf();
    // The newest of three records, at index 2, is concealed: it is drawn fully transparent and
    // stays hidden when the screen shows.
    display.concealFound();
    EXPECT_EQ(display.concealedIndex(), 2);
    EXPECT_EQ(display.slotSprite(2).getColour(), transparentWhite);
    screen.hide();
    screen.showButtons(false);
    screen.show();
    std::vector<bool> expected(RareRecordsDisplay::placeCount, true);
    expected[2] = false;
    EXPECT_EQ(slotVisibility(display), expected);

    // The two steps pin the reveal between 1400 ms and 1600 ms after the screen shows.
    scene.pieces().run(1400);
    EXPECT_EQ(display.concealedIndex(), 2) << "not at once";
    scene.pieces().run(200);
    EXPECT_EQ(display.concealedIndex(), -1);
    EXPECT_TRUE(display.slotSprite(2).isVisible());
    EXPECT_LT(display.slotSprite(2).getColour() >> 24, 0x40u) << "it fades in";
    EXPECT_EQ(starCount(), 17);
    EXPECT_FALSE(screen.nextLevelButton().isEnabled()) << "not before the record is there";
    // After 4000 ms more the fade is complete, and the button comes back only then.
    scene.pieces().run(4000);
    EXPECT_EQ(display.slotSprite(2).getColour(), opaqueWhite);
    EXPECT_TRUE(screen.nextLevelButton().isEnabled());
    EXPECT_TRUE(screen.nextLevelButton().isVisible());
}

// Hidden before its moment, the screen reveals nothing, not even its
// next-level button, until it shows again.
TEST_F(RareRecordsDisplayTest, TheRevealWaitsWhileTheScreenIsAway)
{
    scene.ownRareRecords(3);
    ScreenInventory& screen = scene.screen();
    RareRecordsDisplay& display = shelf();
    display.concealFound();
    screen.showButtons(false);
    screen.show();
    // 1000 ms of the wait pass before the screen hides. The 10 s spent hidden do not count, so 600
    // ms after the screen shows again covers the 500 ms left, which puts the moment at 1500 ms.
    scene.pieces().run(1000);
    screen.hide();
    scene.pieces().run(10000);
    EXPECT_EQ(display.concealedIndex(), 2);
    EXPECT_FALSE(display.slotSprite(2).isVisible());
    EXPECT_EQ(starCount(), 0);
    screen.show();
    scene.pieces().run(600);
    EXPECT_EQ(display.concealedIndex(), -1) << "the 500 ms that were left";
    // The fade ends while the screen is hidden: the button is enabled but stays hidden until the
    // screen shows.
    screen.hide();
    scene.pieces().run(4000);
    EXPECT_FALSE(screen.nextLevelButton().isVisible()) << "enabled at the end of the fade, shown with the screen";
    EXPECT_TRUE(screen.nextLevelButton().isEnabled());
    EXPECT_EQ(starCount(), 0) << "the stars went with the screen";
    screen.show();
    EXPECT_TRUE(screen.nextLevelButton().isVisible());
}

TEST_F(RareRecordsDisplayTest, TheNewestRecordShowsAgainAfterTheScreenWasAway)
{
    scene.ownRareRecords(3);
    ScreenInventory& screen = scene.screen();
    const RareRecordsDisplay& display = shelf();
    // With nothing concealed, hiding and showing the screen must leave every place visible, the
    // newest record included.
    screen.hide();
    screen.show();
    EXPECT_EQ(slotVisibility(display), std::vector<bool>(RareRecordsDisplay::placeCount, true));
}

struct ChimeCase {
    std::string name;
    bool low;
    // 30000 Hz for the low chime on a catch, 44100 Hz for the normal chime on a reveal.
    float hertz;
};

void PrintTo(const ChimeCase& c, std::ostream* out) { *out << c.name; }

class RareRecordsDisplayChimeTest : public RareRecordsDisplayTest, public ::testing::WithParamInterface<ChimeCase> {};

TEST_P(RareRecordsDisplayChimeTest, ChimesPlayAtTheirPitch)
{
    RareRecordsDisplay& display = shelf();
    display.playChimes(GetParam().low);
    const audio::Handle sample = chimes().handle();
    EXPECT_FLOAT_EQ(audio::sampleInfo(sample)->frequency, GetParam().hertz);
    // Besides the pitch, exactly one channel is playing the sample.
    EXPECT_EQ(audio::sampleChannels(sample).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pitches, RareRecordsDisplayChimeTest,
    ::testing::Values(ChimeCase{"LowOnTheCatch", true, 30000}, ChimeCase{"NormalOnTheReveal", false, 44100}),
    CaseName());

TEST_F(RareRecordsDisplayTest, TheRevealRingsAtNormalPitchAfterALowChime)
{
    scene.ownRareRecords(1);
    ScreenInventory& screen = scene.screen();
    RareRecordsDisplay& display = shelf();
    // The screen's low chime must not leave the sample low: the reveal that follows sets 44100 Hz
    // again.
    screen.playRareChimes();
    EXPECT_FLOAT_EQ(audio::sampleInfo(chimes().handle())->frequency, 30000);
    display.concealFound();
    display.revealFound(screen);
    EXPECT_FLOAT_EQ(audio::sampleInfo(chimes().handle())->frequency, 44100);
}

}
