#include "state/Inventory.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

TEST(InventoryTest, StartsWithTheDefaults)
{
    const Inventory inventory;
    EXPECT_TRUE(inventory.albumCounts.empty());
    EXPECT_TRUE(inventory.rareKeys.empty());
    EXPECT_TRUE(inventory.flags.empty());
    EXPECT_EQ(inventory.collectedCount, 0);
    EXPECT_EQ(inventory.countBeforeLastAddition, 0);
    EXPECT_EQ(inventory.musicStyle, "");
    EXPECT_EQ(inventory.getCustomListId(), "");
    EXPECT_FALSE(inventory.musicMuted);
    EXPECT_FALSE(inventory.soundsMuted);
    EXPECT_EQ(inventory.musicVolume, 70);
    EXPECT_EQ(inventory.soundVolume, 70);
    EXPECT_FALSE(inventory.windowed);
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

    EXPECT_EQ(inventory.collectedCount, 5);
    EXPECT_EQ(inventory.albumCounts, (std::map<std::string, int>{{plain, 2}}));
    EXPECT_EQ(inventory.rareKeys, (std::vector<std::string>{rare, otherRare}));
}

TEST(InventoryTest, ClearForgetsTheCollectionButKeepsTheSettings)
{
    Inventory inventory;
    inventory.addCover("rock: A - B - C", false);
    inventory.addCover("rare: D - E - F", true);
    inventory.flags["playedBefore"] = true;
    inventory.countBeforeLastAddition = 1;
    inventory.setMusicStyle("jazz");
    inventory.setCustomListId("R2D2LIST");
    inventory.musicMuted = true;
    inventory.soundsMuted = true;
    inventory.musicVolume = 10;
    inventory.soundVolume = 20;
    inventory.windowed = true;

    inventory.clear();

    EXPECT_TRUE(inventory.albumCounts.empty());
    EXPECT_TRUE(inventory.rareKeys.empty());
    EXPECT_TRUE(inventory.flags.empty());
    EXPECT_EQ(inventory.collectedCount, 0);
    EXPECT_EQ(inventory.countBeforeLastAddition, 0);
    EXPECT_EQ(inventory.musicStyle, "jazz");
    EXPECT_EQ(inventory.getCustomListId(), "R2D2LIST");
    EXPECT_TRUE(inventory.musicMuted);
    EXPECT_TRUE(inventory.soundsMuted);
    EXPECT_EQ(inventory.musicVolume, 10);
    EXPECT_EQ(inventory.soundVolume, 20);
    EXPECT_TRUE(inventory.windowed);
}

TEST(InventoryTest, ListCoversGivesOneLinePerAlbumInKeyOrder)
{
    Inventory inventory;
    EXPECT_EQ(inventory.listCovers("all"), "");

    inventory.addCover("rock: Zed - Last - B3", false);
    inventory.addCover("jazz: Amy - First - B1", false);
    inventory.addCover("jazz: Amy - First - B1", false);
    inventory.addCover("rare: Not - Listed - B9", true);

    EXPECT_EQ(inventory.listCovers("all"), "Amy - First - B1 (2)\nZed - Last - B3 (1)\n");
    EXPECT_EQ(inventory.listCovers("rock"), "");
}

TEST(InventoryTest, HipHopIsStoredUnderTheGenreName)
{
    Inventory inventory;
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
