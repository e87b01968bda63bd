/*
 * Checks a Crate: its count label and stack picture as covers are filed, and where its parts sit
 * and in which layers. It also checks the shrinking delays at which emptied covers leave and the
 * organ note each cover plays. The count tests build a Shelf with given free records and capacity
 * and then file disco covers one by one. The emptying fixture starts the effects timers, files
 * four covers into a crate at the emptying place, then runs time forward. The tests check the
 * order of departures, notes, arrivals and the crate's fade and layer.
 */
#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/pieces/Crate.h"
#include "game/GameTesting.h"
#include "platform/Audio.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Adds the default bitmap font from the asset paths set in the resources.
BitmapFont* defaultFont(Engine& engine)
{
    const ResourceManager& resources = ResourceManager::instance();
    return engine.addFont(resources.getAsset("font_default_bitmap"), resources.getAsset("font_default_metrics"));
}

// The text of the crate's count label and its stack picture.
std::string countShown(Engine& engine)
{
    // The last visible text entry in the scene is taken as the count, and "none" stays when no
    // text is visible.
    const Scene scene = sceneOf(engine);
    std::string count = "none";
    for (const SceneEntry& entry : scene.entries()) {
        if (entry.isText && entry.visible)
            count = entry.text;
    }
    for (const SceneEntry& entry : scene.entries()) {
        // The first visible sprite named crate_records_… is the stack picture.
        if (entry.name.rfind("crate_records_", 0) == 0 && entry.visible)
            return count + " " + entry.name;
    }
    return count + " no stack";
}

bool fullMessageShown(Engine& engine)
{
    const std::vector<const Sprite*> message = spritesNamed(engine, "fullCrateMessage");
    // The message counts as shown only if exactly one such sprite exists and it is visible.
    return message.size() == 1 && message.front()->isVisible();
}

struct CountCase {
    const char* name;
    const char* freeRecords;
    int covers;
    std::string shown;
    bool full;
    // Capacity is a string setting; 10 unless a case sets it.
    const char* capacity = "10";
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class CrateCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CrateCountTest, TheLabelAndTheStackFollowTheFiledCovers)
{
    const CountCase& c = GetParam();
    Shelf shelf(TempWorkspace::Entries{{"cheat_freeRecords", c.freeRecords}, {"crate_capacity", c.capacity}});
    Crate crate(&shelf.engine(), 2, defaultFont(shelf.engine()), 0, 0, nullptr, shelf.pieces().screenTimers(),
        shelf.pieces().screenStars());
    for (int i = 0; i < c.covers; ++i)
        crate.addRecord(shelf.addCover("disco"));
    EXPECT_EQ(countShown(shelf.engine()), c.shown);
    EXPECT_EQ(fullMessageShown(shelf.engine()), c.full);
    // The record count keeps counting past the capacity, while the label stops at it.
    EXPECT_EQ(crate.recordCount(), std::atoi(c.freeRecords) + c.covers);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrateCountTest,
    ::testing::Values(CountCase{"New", "0", 0, "0 crate_records_0", false},
        CountCase{"NewWithFreeRecords", "3", 0, "3 crate_records_3", false},
        CountCase{"NineWithFreeRecords", "3", 6, "9 crate_records_9", false},
        CountCase{"TenWithFreeRecordsIsFull", "3", 7, "10 crate_records_10", true},
        CountCase{"NineIsNotFull", "0", 9, "9 crate_records_9", false},
        CountCase{"PastItsCapacityItCountsNoFurtherAndStaysFull", "0", 12, "10 crate_records_10", true},
        CountCase{"NeverExactlyTenNeverFull", "11", 1, "10 crate_records_10", false},
        CountCase{"ALargerCapacityCountsOnPastTenWithTheTallestStack", "0", 12, "12 crate_records_10", true, "14"},
        CountCase{"ALargerCapacityIsWhereTheCountStops", "0", 16, "14 crate_records_10", true, "14"}),
    CaseName());

TEST(CrateTest, ACoverOnItsWayCountsAtOnce)
{
    Shelf shelf;
    Crate crate(&shelf.engine(), 0, defaultFont(shelf.engine()), 0, 0, nullptr, shelf.pieces().screenTimers(),
        shelf.pieces().screenStars());
    // A pending crate counts its coming cover at once, and filing that cover clears the flag
    // without counting it twice.
    crate.setPending();
    EXPECT_EQ(crate.recordCount(), 1);
    crate.addRecord(shelf.addCover("rock"));
    EXPECT_FALSE(crate.isPending());
    EXPECT_EQ(crate.recordCount(), 1);
}

TEST(CrateTest, ItsPartsKeepTheirPlacesAndLayers)
{
    Shelf shelf(TempWorkspace::Entries{{"crate_records_offset_x", "6"}, {"crate_records_offset_y", "4"},
        {"crate_genreIcon_offset_x", "8"}, {"crate_genreIcon_offset_y", "72"}, {"crate_fullMessage_offset_x", "-1"},
        {"crate_fullMessage_offset_y", "44"}, {"z_crate", "20"}});
    Crate crate(&shelf.engine(), 8, defaultFont(shelf.engine()), 5, 0, nullptr, shelf.pieces().screenTimers(),
        shelf.pieces().screenStars());
    // Each part sits at the crate position plus its offset: records 402+6, 252+4; icon 402+8,
    // 252+72; full message 402−1, 252+44.
    crate.setPosition(402, 252);
    const Scene scene = sceneOf(shelf.engine());
    const auto at = [&scene](const std::string& name) {
        const SceneEntry* entry = scene.find(name);
        return entry ? std::to_string(static_cast<int>(entry->x)) + "," + std::to_string(static_cast<int>(entry->y))
                + " z" + std::to_string(entry->z)
                     : std::string("missing");
    };
    EXPECT_EQ(at("crate_1"), "402,252 z20") << "position 5 shows the second picture";
    EXPECT_EQ(at("crate_records_0"), "408,256 z21");
    EXPECT_EQ(at("crate_front_1"), "402,252 z22");
    // Genre 8 is the rare crate, yet it shows the rock icon.
    EXPECT_EQ(at("genreIcon_rock"), "410,324 z23") << "the rare crate wears the rock icon";
    // The count label "0" is placed by offsets from the default data.
    EXPECT_EQ(at("0"), "434,264 z24");
    // Layers rise by one from z_crate 20: crate, records, front, icon, label, full message.
    EXPECT_EQ(at("fullCrateMessage"), "401,296 z25");
    crate.hide();
    // Hiding removes every part from the scene.
    EXPECT_TRUE(sceneOf(shelf.engine()).lines().empty());
    crate.show();
    // Showing again brings back five parts; the full message stays hidden, as the crate is not
    // full.
    EXPECT_EQ(sceneOf(shelf.engine()).lines().size(), 5u) << "all but the full message";
}

struct DelayCase {
    int i;
    float delay;
};

TEST(CrateTest, TheCoversLeaveAtDelaysThatShrinkAsTheyGo)
{
    // Gaps between delays shrink by about 16.67 ms each: 241.67, 225, 208.33. From cover 30 on the
    // delay falls back to 1.
    for (const DelayCase& c : {DelayCase{0, 1}, DelayCase{1, 242.667f}, DelayCase{2, 467.667f}, DelayCase{3, 676},
             DelayCase{11, 1742.667f}, DelayCase{15, 1876}, DelayCase{30, 1}, DelayCase{31, 1}, DelayCase{40, 1}})
        EXPECT_NEAR(Crate::startDelay(c.i), c.delay, 0.01f) << "cover " << c.i;
}

// A crate of four filed covers at the place it is emptied from, emptied
// with the game's slide and fade timers running.
class CrateEmptyingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelf.pieces().runEffects();
        // Genre 3 crate at position 2, 2; the callback records each cover as it arrives.
        crate = std::make_unique<Crate>(&shelf.engine(), 3, defaultFont(shelf.engine()), 2, 2,
            [this](RecordHolder* cover) { arrivals.push_back(cover); }, shelf.pieces().screenTimers(),
            shelf.pieces().screenStars());
        // The crate is placed at emptyCrate_x and emptyCrate_y, the place it is emptied from.
        crate->setPosition(560, 238);
        for (int i = 0; i < 4; ++i) {
            covers.push_back(shelf.addCover("hiphop"));
            // Covers are hidden before filing; each becomes visible only when it leaves.
            covers.back()->hide();
            crate->addRecord(covers.back());
        }
    }

    bool played(const std::string& key)
    {
        // An empty path with a known key returns the sample for that key; it counts as played if
        // any channel plays it.
        SoundSample* sample = shelf.engine().addSample("", key, false);
        return !platform::audio::sampleChannels(sample->handle()).empty();
    }

    // The crate at position 2 uses the org2_ notes, numbered from 1.
    bool notePlayed(int i) { return played("org2_" + std::to_string(i + 1)); }

    Shelf shelf{{{"z_overlay", "80"}, {"z_crate", "20"}, {"coverSlideLength", "450"}, {"emptyCrate_x", "560"},
        {"emptyCrate_y", "238"}}};
    std::unique_ptr<Crate> crate;
    std::vector<Cover*> covers;
    std::vector<RecordHolder*> arrivals;
};

TEST_F(CrateEmptyingTest, EachCoverFliesOutAtItsDelayToItsOwnNote)
{
    crate->empty();
    // While emptying, the crate rises above the overlay layer.
    EXPECT_EQ(crate->getZ(), 180);
    for (const Cover* cover : covers) {
        EXPECT_EQ(cover->getX(), 590);
        // Covers start 30 right and 10 down from the crate, at scale 0.6.
        EXPECT_EQ(cover->getY(), 248);
        EXPECT_FLOAT_EQ(cover->getScaleX(), 0.6f);
        EXPECT_EQ(cover->getZ(), 178) << "two steps below the crate";
    }
    // These are Crate::startDelay for covers 0 to 3, cut to whole milliseconds.
    const std::vector<std::uint32_t> delays = {1, 242, 467, 676};
    std::uint32_t now = 0;
    for (int i = 0; i < 4; ++i) {
        // Runs to one millisecond before the cover's delay; the cover must still be waiting,
        // silent and filed.
        shelf.pieces().run(delays[static_cast<std::size_t>(i)] - 1 - now, 1);
        EXPECT_FALSE(covers[static_cast<std::size_t>(i)]->isVisible()) << "cover " << i << " waits";
        EXPECT_FALSE(notePlayed(i));
        EXPECT_EQ(crate->getRecords().size(), static_cast<std::size_t>(4 - i));
        // One more millisecond makes the cover leave, play its note, leave the records list and
        // lower the count label.
        shelf.pieces().run(1, 1);
        now = delays[static_cast<std::size_t>(i)];
        EXPECT_TRUE(covers[static_cast<std::size_t>(i)]->isVisible()) << "cover " << i << " leaves";
        EXPECT_TRUE(notePlayed(i));
        EXPECT_EQ(crate->getRecords().size(), static_cast<std::size_t>(3 - i));
        EXPECT_EQ(countShown(shelf.engine()).substr(0, 1), std::to_string(3 - i));
        // With four covers, the crash sound comes with the last one.
        EXPECT_EQ(played("crateCrash"), i == 3) << "the crash comes with the latest of the first twelve";
    }
    shelf.pieces().run(900);
    // Covers arrive in the order they were filed.
    EXPECT_EQ(arrivals, std::vector<RecordHolder*>(covers.begin(), covers.end())) << "in filing order";
    for (const Cover* cover : covers) {
        EXPECT_EQ(cover->getX(), 861);
        EXPECT_EQ(cover->getY(), 207);
        EXPECT_LT(cover->getColour() >> 24, 0xFFu) << "fading out";
    }
    // Alpha 0: the crate faded out fully while keeping its white colour.
    EXPECT_EQ(crate->getColour(), 0x00FFFFFFu) << "the crate faded away";
    EXPECT_EQ(crate->getZ(), 180);
    shelf.pieces().run(100);
    // The crate goes back to z_crate only after this second stretch of time.
    EXPECT_EQ(crate->getZ(), 20) << "back to its layer a second after the last cover";
}

TEST_F(CrateEmptyingTest, TheNotesOfALaterCrateArePitchedUp)
{
    const auto frequencyOf = [this](const std::string& key) {
        return platform::audio::sampleInfo(shelf.engine().addSample("", key, false)->handle())->frequency;
    };
    // Building a crate at position 0 loads the org0_ notes, so their pitch can be compared with
    // the fixture crate's org2_ notes.
    const Crate first(&shelf.engine(), 0, nullptr, 0, 0, nullptr, shelf.pieces().screenTimers(),
        shelf.pieces().screenStars());
    for (int n = 1; n <= 12; ++n) {
        EXPECT_FLOAT_EQ(frequencyOf("org0_" + std::to_string(n)), 44100);
        // The notes of the crate at position 2 play at 1.4 times the base 44100 Hz.
        EXPECT_FLOAT_EQ(frequencyOf("org2_" + std::to_string(n)), 1.4f * 44100);
    }
}

TEST_F(CrateEmptyingTest, ACrateDeletedWhileEmptyingIsNotCalledAgain)
{
    crate->empty();
    // After 300 ms, covers 0 and 1 (delays 1 and 242) have left.
    shelf.pieces().run(300);
    crate.reset();
    shelf.pieces().run(3000);
    // Deleting the crate cancels the covers still waiting; the two in flight still arrive.
    EXPECT_EQ(arrivals.size(), 2u) << "the two covers already on their way arrive";
    EXPECT_FALSE(covers[2]->isVisible());
    // Cover 2 never left: hidden, at its start position.
    EXPECT_EQ(covers[2]->getX(), 590);
}

TEST(CrateTest, AMissingNoteIsTheEnginesErrorAndLeavesNoCrateBehind)
{
    // The seventh organ note points to a missing file.
    Shelf shelf({}, {{"organ_7", "data\\sounds\\gone.wav"}});
    try {
        Crate crate(&shelf.engine(), 0, nullptr, 0, 0, nullptr, shelf.pieces().screenTimers(),
        shelf.pieces().screenStars());
        ADD_FAILURE() << "a crate without its seventh note";
    } catch (const std::runtime_error& error) {
        // The error text is the engine's load failure for the missing file.
        EXPECT_STREQ(error.what(), "Unable to load sample: data\\sounds\\gone.wav");
    }
    // The failed constructor leaves nothing in the scene.
    EXPECT_TRUE(sceneOf(shelf.engine()).lines(true).empty());
}

}
