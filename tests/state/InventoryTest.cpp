/*
 * Tests the inventory: how covers are counted, what clear forgets and keeps, how the cover list
 * and music style come out, and how an inventory key splits into genre, cover name and third
 * field. Settings gathers the values that clear must keep, so one test sets them, clears the
 * inventory and compares.
 */
#include "state/Inventory.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What clear() keeps: the settings, the style and the player's own list.
struct Settings {
    std::string musicStyle;
    std::string customListId;
    bool musicMuted;
    bool soundsMuted;
    int musicVolume;
    int soundVolume;
    bool windowed;
};

void apply(const Settings& settings, Inventory& inventory)
{
    // The style and list id go through setters, and setMusicStyle rewrites hip hop spellings, so a
    // test using this must pick a style it leaves alone.
    inventory.setMusicStyle(settings.musicStyle);
    inventory.setCustomListId(settings.customListId);
    inventory.musicMuted = settings.musicMuted;
    inventory.soundsMuted = settings.soundsMuted;
    inventory.musicVolume = settings.musicVolume;
    inventory.soundVolume = settings.soundVolume;
    inventory.windowed = settings.windowed;
}

void expectSettings(const Inventory& inventory, const Settings& expected)
{
    EXPECT_EQ(inventory.musicStyle, expected.musicStyle);
    EXPECT_EQ(inventory.getCustomListId(), expected.customListId);
    EXPECT_EQ(inventory.musicMuted, expected.musicMuted);
    EXPECT_EQ(inventory.soundsMuted, expected.soundsMuted);
    EXPECT_EQ(inventory.musicVolume, expected.musicVolume);
    EXPECT_EQ(inventory.soundVolume, expected.soundVolume);
    EXPECT_EQ(inventory.windowed, expected.windowed);
}

// What clear() forgets: the collection and the flags.
void expectNoCollection(const Inventory& inventory)
{
    EXPECT_TRUE(inventory.albumCounts.empty());
    EXPECT_TRUE(inventory.rareKeys.empty());
    EXPECT_TRUE(inventory.flags.empty());
    EXPECT_EQ(inventory.collectedCount, 0);
    EXPECT_EQ(inventory.countBeforeLastAddition, 0);
}

TEST(InventoryTest, StartsWithTheDefaults)
{
    const Inventory inventory;
    expectNoCollection(inventory);
    // By default nothing is muted or windowed, and both volumes start at 70.
    expectSettings(inventory, {"", "", false, false, 70, 70, false});
}

TEST(InventoryTest, CountsPlainRecordsPerKeyAndRareRecordsOnce)
{
    Inventory inventory;
    const std::string plain = inventoryKey("rock", "Artist", "Album", "B000111");
    const std::string rare = inventoryKey("rare", "Band", "Gem", "B000999");
    const std::string otherRare = inventoryKey("rare", "Band", "Pearl", "B000998");

    inventory.addCover(plain, false);
    inventory.addCover(rare, true);
    inventory.addCover(plain, false);
    inventory.addCover(rare, true);
    inventory.addCover(otherRare, true);

    // Every addCover counts, repeats included, so five calls give five. Plain keys are counted in
    // albumCounts, while rare keys are listed once each in the order first added.
    EXPECT_EQ(inventory.collectedCount, 5);
    EXPECT_EQ(inventory.albumCounts, (std::map<std::string, int>{{plain, 2}}));
    EXPECT_EQ(inventory.rareKeys, (std::vector<std::string>{rare, otherRare}));
}

TEST(InventoryTest, ClearForgetsTheCollectionButKeepsTheSettings)
{
    const Settings changed{"jazz", "R2D2LIST", true, true, 10, 20, true};
    Inventory inventory;
    inventory.addCover("rock: A - B - C", false);
    inventory.addCover("rare: D - E - F", true);
    // Flags and countBeforeLastAddition are set so that clear has more than the covers to forget.
    inventory.flags["playedBefore"] = true;
    inventory.countBeforeLastAddition = 1;
    apply(changed, inventory);

    inventory.clear();

    expectNoCollection(inventory);
    expectSettings(inventory, changed);
}

TEST(InventoryTest, ListCoversGivesOneLinePerAlbumInKeyOrder)
{
    Inventory inventory;
    EXPECT_EQ(inventory.listCovers("all"), "");

    inventory.addCover("rock: Zed - Last - B3", false);
    inventory.addCover("jazz: Amy - First - B1", false);
    inventory.addCover("jazz: Amy - First - B1", false);
    inventory.addCover("rare: Not - Listed - B9", true);

    // Lines come in key order, so the jazz album precedes the rock one. Each line drops the genre
    // prefix and ends with its count in brackets, and the rare cover is not listed.
    EXPECT_EQ(inventory.listCovers("all"), "Amy - First - B1 (2)\nZed - Last - B3 (1)\n");
    EXPECT_EQ(inventory.listCovers("rock"), "");
}

TEST(InventoryTest, HipHopIsStoredUnderTheGenreName)
{
    Inventory inventory;
    // All three spellings become the genre name hiphop, while "Hip Hop" with capitals is kept as
    // given.
    for (const char* style : {"hip hop", "hip-hop", "hiphop"}) {
        inventory.setMusicStyle(style);
        EXPECT_EQ(inventory.musicStyle, "hiphop") << style;
    }
    inventory.setMusicStyle("Hip Hop");
    EXPECT_EQ(inventory.musicStyle, "Hip Hop");
}

struct KeyCase {
    const char* name;
    std::string key;
    std::string genre;
    std::string coverName;
    std::string thirdField;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class InventoryKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InventoryKeyTest, SplitsIntoGenreCoverNameAndThirdField)
{
    EXPECT_EQ(genreFromKey(GetParam().key), GetParam().genre);
    EXPECT_EQ(coverNameFromKey(GetParam().key), GetParam().coverName);
    EXPECT_EQ(thirdFieldFromKey(GetParam().key), GetParam().thirdField);
}

// A key reads as genre, colon and space, then the cover name, and only the first colon splits it.
// A key without a colon gives its whole text as genre and no cover name, yet its third field is
// still found. The third field is empty when there is none.
INSTANTIATE_TEST_SUITE_P(Cases, InventoryKeyTest,
    ::testing::Values(
        KeyCase{"Built", inventoryKey("hiphop", "MC Test", "Beats", "B00ASIN"),
            "hiphop", "MC Test - Beats - B00ASIN", "B00ASIN"},
        KeyCase{"ColonInAlbum", "jazz: Trio - Live: Side A - B01", "jazz", "Trio - Live: Side A - B01", "B01"},
        KeyCase{"NoGenre", "Artist - Album - B02", "Artist - Album - B02", "", "B02"},
        KeyCase{"OneField", "rock: Artist", "rock", "Artist", ""},
        KeyCase{"Empty", "", "", "", ""}),
    CaseName());

}
