/*
 * Tests records and singles: how a record's kind (normal, gold or platinum) follows the level, the
 * stage and the running count, when it is scratched, rogue, spinning or rotating, and how many
 * random draws it takes. Other tests cover how records choose a cover by walking the pool from a
 * random start, how many records a pool can take, single sizing, shattering, hiding, and the
 * errors raised when an image or sprite file is missing. Each test builds a Shelf from property
 * overrides, usually plainRecords with a few keys changed through with(), then makes records
 * either through shelf.addRecord or with the Record constructor. Random-dependent tests seed
 * platform::Random so their results repeat.
 */
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverClock.h"
#include "game/GameTesting.h"
#include "game/pieces/Record.h"
#include "game/pieces/Single.h"
#include "game/pieces/SingleCover.h"
#include "game/pieces/Turntable.h"
#include "platform/Random.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

// Records of a fixed look: no chance roll succeeds unless a test says so.
const TempWorkspace::Entries plainRecords = {
    {"rogue_chance", "0"}, {"spinner_chance", "0"}, {"rotator_chance", "0"}, {"scratched_chance", "0"}};

// Takes base by value and writes each extra key over it, so with(plainRecords, {{"rogue_chance",
// "1"}}) gives rogue_chance 1 and leaves the other chances at 0.
TempWorkspace::Entries with(TempWorkspace::Entries base, const TempWorkspace::Entries& extra)
{
    for (const auto& [key, value] : extra)
        base[key] = value;
    return base;
}

// N normal, G gold, P platinum; and the vinyl that shows it.
char kindOf(const Record& record)
{
    // Returns '?' whenever the record's kind and the vinyl it shows disagree, so a wrong sprite
    // fails the comparison of kind strings.
    const std::string vinyl = record.getVinyl()->getName();
    if (record.isGold())
        return vinyl == "goldRecord" ? 'G' : '?';
    if (record.isPlatinum())
        return vinyl == "platinumRecord" ? 'P' : '?';
    // A normal record shows "record_scratched" when it is scratched and "record" otherwise.
    return vinyl == (record.isScratched() ? "record_scratched" : "record") ? 'N' : '?';
}

// goldEvery and platinumEvery are written to recordsForGold and recordsForPlatinum; counted is the
// recordsCreated value expected afterwards.
struct KindCase {
    const char* name;
    int level;
    int stage;
    bool forceGold;
    bool forcePlatinum;
    const char* goldEvery;
    const char* platinumEvery;
    // One letter per record made in a row.
    std::string kinds;
    int counted;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class RecordKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(RecordKindTest, KindsFollowTheStageTheLevelAndTheCounter)
{
    const KindCase& c = GetParam();
    Shelf shelf(with(plainRecords, {{"recordsForGold", c.goldEvery}, {"recordsForPlatinum", c.platinumEvery}}));
    // The stage decides what is unlocked: in the cases below, gold is locked at stage 1 and
    // platinum is still locked at stage 4 but open at stage 5.
    shelf.pieces().reachStage(c.stage);
    shelf.addCover("rock");
    std::string kinds;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
        // Each record lives only one loop pass; the recordsCreated property carries the count from
        // one to the next.
        const Record record(c.level, &shelf.engine(), shelf.pool, shelf.falling, false, false, false, c.forceGold,
            c.forcePlatinum, nullptr);
        kinds += kindOf(record);
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(ResourceManager::instance().getPropertyInt("recordsCreated"), c.counted);
}

// With 5 and 10, record 5 is gold and record 10 platinum. With 2 and 4, records 4 and 8 are
// multiples of both and come out platinum. A step of 0 never produces gold or platinum, yet the
// records are still counted. Forced kinds bypass the count, and a forced platinum that is locked
// falls back to forced gold if there is one, or else to the usual count.
INSTANTIATE_TEST_SUITE_P(Cases, RecordKindTest,
    ::testing::Values(
        KindCase{"BelowTheGoldLevelNothingIsCounted", 1, 8, false, false, "5", "10", "NNNNNNNNNN", 0},
        KindCase{"EveryFifthGoldEveryTenthPlatinum", 2, 8, false, false, "5", "10", "NNNNGNNNNP", 10},
        KindCase{"PlatinumWinsACommonMultiple", 2, 8, false, false, "2", "4", "NGNPNGNP", 8},
        KindCase{"PlatinumLockedLeavesGold", 2, 4, false, false, "5", "10", "NNNNGNNNNG", 10},
        KindCase{"GoldLockedCountsAnyway", 2, 1, false, false, "5", "10", "NNNNNNNNNN", 10},
        KindCase{"ForcedGoldBelowTheLevelIsUncounted", 1, 2, true, false, "5", "10", "GG", 0},
        KindCase{"ForcedGoldLockedIsNormal", 1, 1, true, false, "5", "10", "NN", 0},
        KindCase{"ForcedPlatinumUnlocked", 3, 5, false, true, "5", "10", "PP", 0},
        KindCase{"ForcedPlatinumLockedFallsToForcedGold", 3, 4, true, true, "5", "10", "GG", 0},
        KindCase{"ForcedPlatinumLockedCountsAsUsual", 3, 4, false, true, "1", "10", "GG", 2},
        KindCase{"AStepOfZeroNeverComesRound", 2, 8, false, false, "0", "0", "NNN", 3}),
    CaseName());

TEST(RecordTest, ARareCoversRecordIsNeverGoldNorPlatinum)
{
    // Every record would be gold and every second one platinum, yet a rare cover's record stays
    // normal, forced or not.
    Shelf shelf(with(plainRecords, {{"recordsForGold", "1"}, {"recordsForPlatinum", "2"}}));
    shelf.pieces().reachStage(8);
    shelf.addRareCover();
    const Record counted(2, &shelf.engine(), shelf.pool, shelf.falling, false, false, false, false, false, nullptr);
    const Record forced(2, &shelf.engine(), shelf.pool, shelf.falling, false, false, false, true, true, nullptr);
    EXPECT_EQ(kindOf(counted), 'N');
    EXPECT_EQ(kindOf(forced), 'N');
}

TEST(RecordTest, AScratchedRecordShowsTheScratchedVinyl)
{
    // Scratched chance 1: every record that makes the scratch roll comes out scratched.
    Shelf shelf(with(plainRecords, {{"scratched_chance", "1"}}));
    shelf.pieces().reachStage(8);
    Cover* plain = shelf.addCover("rock");
    shelf.addTwinOf(*shelf.addRareCover());
    // Forced gold with the rare cover's twin preset: the record stays gold and is not scratched.
    const Record& rare = *shelf.addRecord(2, false, true, false, shelf.pool.back());
    EXPECT_TRUE(rare.isGold()) << "a preset cover keeps the kind";
    EXPECT_FALSE(rare.isScratched()) << "gold is never scratched";
    // Forced gold again, but the cover is left to the random choice.
    const Record& chosenRare = *shelf.addRecord(2, false, true);
    // The checks below only mean something if the choice landed on the rare cover's twin, so stop
    // here if it did not.
    ASSERT_TRUE(chosenRare.hasLabelOf(*shelf.pool.back()));
    EXPECT_EQ(kindOf(chosenRare), 'N') << "a rare cover's record is normal";
    EXPECT_TRUE(chosenRare.isScratched()) << "and may be scratched";
    EXPECT_EQ(chosenRare.getVinyl()->getName(), "record_scratched");
    EXPECT_FALSE(shelf.addRecord(2, false, false, false, plain)->isScratched())
        << "the first lesson's record, made for its cover, is never scratched (its roll is still drawn)";
}

TEST(RecordTest, ARogueRecordMultipliesEverySpeedItIsGiven)
{
    // Start speed 0.5, drop speed 3 and acceleration 0.25, with a rogue multiplier of 1.5.
    Shelf shelf(with(plainRecords, {{"rogue_chance", "1"}, {"recordStartSpeed", "0.5"},
        {"rogue_speedMultiplier", "1.5"}, {"recordDropSpeed", "3"}, {"recordDropAcceleration", "0.25"}}));
    // The twin gives the pool two copies of the picture, one for the rogue record and one for the
    // tame one.
    shelf.addTwinOf(*shelf.addCover("jazz"));
    Record& rogue = *shelf.addRecord(1, true);
    // 0.5 × 1.5 = 0.75.
    EXPECT_FLOAT_EQ(rogue.getSpeed(), 0.75f);
    rogue.setSpeed(2);
    // Each setSpeed multiplies the value it is given: 2 × 1.5 = 3, however many times it is
    // called.
    EXPECT_FLOAT_EQ(rogue.getSpeed(), 3);
    rogue.setSpeed(2);
    EXPECT_FLOAT_EQ(rogue.getSpeed(), 3) << "the multiplier applies to the value given, not twice";
    rogue.initFall();
    // initFall sets the drop speed with the multiplier: 3 × 1.5 = 4.5.
    EXPECT_FLOAT_EQ(rogue.getSpeed(), 4.5f);
    rogue.accelerate();
    // Acceleration is added without the multiplier: 4.5 + 0.25 = 4.75.
    EXPECT_FLOAT_EQ(rogue.getSpeed(), 4.75f);

    Record& tame = *shelf.addRecord(1, false);
    EXPECT_FLOAT_EQ(tame.getSpeed(), 0.5f) << "only replacements may be rogue";
    tame.setSpeed(2);
    EXPECT_FLOAT_EQ(tame.getSpeed(), 2);
}

TEST(RecordTest, InitFallRunsOnce)
{
    Shelf shelf(with(plainRecords, {{"recordDropSpeed", "3"}, {"recordDropAcceleration", "0.25"}}));
    shelf.addCover("jazz");
    Record& record = *shelf.addRecord(1);
    record.initFall();
    record.accelerate();
    record.initFall();
    // The second initFall leaves the speed alone: 3 + 0.25 stays 3.25 instead of dropping back to
    // 3.
    EXPECT_FLOAT_EQ(record.getSpeed(), 3.25f);
    EXPECT_TRUE(record.isDropping());
}

struct TurnCase {
    const char* name;
    int level;
    bool spins;
    bool rotates;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class RecordTurnTest : public ::testing::TestWithParam<TurnCase> {};

// With both chances certain: rotators from level_rotatingRecords (7),
// spinners from level_spinningRecords (6), never both.
TEST_P(RecordTurnTest, RotatesOrSpinsFromItsLevel)
{
    const TurnCase& c = GetParam();
    Shelf shelf(with(plainRecords, {{"spinner_chance", "1"}, {"rotator_chance", "1"},
        {"level_spinningRecords", "6"}, {"level_rotatingRecords", "7"}}));
    shelf.addCover("disco");
    Record& record = *shelf.addRecord(c.level);
    // One spin and one rotation step each; a spinner changes the vinyl's x scale and a rotator the
    // label's rotation.
    record.spin();
    record.rotateStep();
    EXPECT_EQ(record.getVinyl()->getScaleX() != 1.0f, c.spins);
    EXPECT_EQ(record.getLabelSprite()->getRotation() != 0.0f, c.rotates);
    EXPECT_EQ(record.getVinyl()->getRotation(), 0.0f) << "rotate_record_vinyl is false";
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordTurnTest,
    ::testing::Values(TurnCase{"Level5Neither", 5, false, false}, TurnCase{"Level6Spins", 6, true, false},
        TurnCase{"Level7Rotates", 7, false, true}),
    CaseName());

TEST(RecordTest, ASpinnerSwingsEdgeOnAndBackNeverFarPastFullWidth)
{
    Shelf shelf(with(plainRecords, {{"spinner_chance", "1"}, {"level_spinningRecords", "1"}}));
    shelf.addCover("disco");
    Record& record = *shelf.addRecord(1);
    // lowest and highest start inside the range a swing must pass beyond, so each will be
    // overwritten.
    float lowest = 1;
    float highest = -1;
    float nearestEdgeOn = 1;
    for (int step = 0; step < 600; ++step) {
        record.spin();
        const float scale = record.getVinyl()->getScaleX();
        lowest = std::min(lowest, scale);
        highest = std::max(highest, scale);
        nearestEdgeOn = std::min(nearestEdgeOn, std::abs(scale));
        // The label and the vinyl's halo always take the vinyl's x scale, step by step.
        ASSERT_EQ(record.getLabelSprite()->getScaleX(), scale);
        ASSERT_EQ(record.getVinyl()->getHalo()->getScaleX(), scale);
    }
    // The swing overshoots full width in both directions, by at most 0.0151, and comes within
    // 0.0151 of edge-on.
    EXPECT_LT(lowest, -1.0f);
    EXPECT_GE(lowest, -1.0f - 0.0151f);
    EXPECT_GT(highest, 1.0f);
    EXPECT_LE(highest, 1.0f + 0.0151f);
    EXPECT_LT(nearestEdgeOn, 0.0151f);
}

TEST(RecordTest, ARotatorTurnsItsLabelAndTheVinylOnlyWhenAsked)
{
    Shelf shelf(with(plainRecords, {{"rotator_chance", "1"}, {"level_rotatingRecords", "1"},
        {"rotate_record_vinyl", "true"}}));
    shelf.addCover("disco");
    Record& record = *shelf.addRecord(1);
    for (int step = 0; step < 5; ++step)
        record.rotateStep();
    // Five steps turn the label to -0.01, which is -0.002 a step, and rotate_record_vinyl makes
    // the vinyl turn with it.
    EXPECT_NEAR(record.getLabelSprite()->getRotation(), -0.01f, 1e-6f);
    EXPECT_NEAR(record.getVinyl()->getRotation(), -0.01f, 1e-6f);
}

// draws is the number of values the record is expected to take from platform::Random.
struct DrawCase {
    const char* name;
    int level;
    bool allowRogue;
    const char* rotatorChance;
    bool forceGold;
    bool preset;
    int draws;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class RecordDrawTest : public ::testing::TestWithParam<DrawCase> {};

// Rogue, rotator, spinner (unless a rotator), the pool position, scratched
// (normal kind only): each draw only when its roll is made.
TEST_P(RecordDrawTest, DrawsTheGeneratorOncePerRollItMakes)
{
    const DrawCase& c = GetParam();
    Shelf shelf(with(plainRecords, {{"rotator_chance", c.rotatorChance}, {"level_spinningRecords", "6"},
        {"level_rotatingRecords", "7"}}));
    shelf.pieces().reachStage(8);
    Cover* cover = shelf.addCover("techno");
    // Seeds, makes one record and reads the value that comes next. It then reseeds and counts
    // draws until that value comes up again, which gives the number the record used. The count
    // stops at 10.
    platform::Random::seed(4242);
    shelf.addRecord(c.level, c.allowRogue, c.forceGold, false, c.preset ? cover : nullptr);
    const int next = platform::Random::next();
    platform::Random::seed(4242);
    int draws = 0;
    while (draws < 10 && platform::Random::next() != next)
        ++draws;
    EXPECT_EQ(draws, c.draws);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordDrawTest,
    ::testing::Values(DrawCase{"PositionAndScratch", 1, false, "0", false, false, 2},
        DrawCase{"RoguePositionAndScratch", 1, true, "0", false, false, 3},
        DrawCase{"SpinnerLevel", 6, true, "0", false, false, 4},
        DrawCase{"RotatorFailsThenSpinner", 7, true, "0", false, false, 5},
        DrawCase{"RotatorSkipsTheSpinner", 7, true, "1", false, false, 4},
        DrawCase{"GoldIsNeverScratched", 7, false, "1", true, false, 2},
        DrawCase{"APresetCoverNeedsNoPosition", 1, false, "0", false, true, 1}),
    CaseName());

TEST(RecordTest, ASeedReplaysTheSameRecords)
{
    const TempWorkspace::Entries chances = {{"rogue_chance", "0.3"}, {"spinner_chance", "0.3"},
        {"rotator_chance", "0.3"}, {"scratched_chance", "0.3"}, {"level_spinningRecords", "1"},
        {"level_rotatingRecords", "1"}, {"recordsForGold", "4"}, {"recordsForPlatinum", "7"}};
    // Each play builds its own shelf, and the seed is set after the covers are added, so both runs
    // draw from the same point.
    const auto play = [&chances] {
        Shelf shelf(chances);
        shelf.pieces().reachStage(8);
        for (const char* genre : {"rock", "jazz", "disco", "hiphop", "country"})
            shelf.addCover(genre);
        platform::Random::seed(99);
        std::vector<std::string> looks;
        for (int i = 0; i < 30; ++i) {
            Record record(3, &shelf.engine(), shelf.pool, shelf.falling, true, false, false, false, false, nullptr);
            record.spin();
            record.rotateStep();
            // The vinyl, label texture, speed, spin scale and label rotation together make up each
            // record's look for the comparison.
            looks.push_back(record.getVinyl()->getName() + " " + record.getLabelSprite()->getTextureName() + " "
                + std::to_string(record.getSpeed()) + " " + std::to_string(record.getVinyl()->getScaleX()) + " "
                + std::to_string(record.getLabelSprite()->getRotation()));
        }
        return looks;
    };
    const std::vector<std::string> first = play();
    EXPECT_EQ(play(), first);
    // More than five different looks among 30 records shows the rolls did vary.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 5u) << "the records differ among themselves";
}

struct WrapCase {
    const char* name;
    // Pool: cover B, cover A, a turntable; A's one copy may be full already.
    bool aFull;
    // start is the pool index the random draw lands on, 0 to 2, and chosen is the cover expected,
    // 'A' or 'B'.
    int start;
    char chosen;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class ChooseCoverTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ChooseCoverTest, WalksThePoolFromARandomPlaceAndGoesRound)
{
    const WrapCase& c = GetParam();
    Shelf shelf(plainRecords);
    Cover* b = shelf.addCover("rock");
    Cover* a = shelf.addCover("jazz");
    shelf.add(std::make_unique<Turntable>(&shelf.engine()));
    if (c.aFull)
        shelf.addRecord(1, false, false, false, a);
    // Sets the generator so the position draw over 0 to 2 comes out as c.start.
    seedSoNextDrawIs(c.start, 0, 2);
    const Record& record = *shelf.addRecord(1);
    const Cover* expected = c.chosen == 'A' ? a : b;
    EXPECT_TRUE(record.hasLabelOf(*expected));
    EXPECT_EQ(record.getGenre(), expected->getGenreIcon()->getGenre());
    EXPECT_TRUE(expected->matches(record));
}

// From start 2 (the turntable) the walk wraps round to B at 0. From start 1 with A already full,
// it passes A and the turntable and also wraps to B.
INSTANTIATE_TEST_SUITE_P(Cases, ChooseCoverTest,
    ::testing::Values(WrapCase{"StartOnB", false, 0, 'B'}, WrapCase{"StartOnA", false, 1, 'A'},
        WrapCase{"PastTheTurntableRoundToB", false, 2, 'B'}, WrapCase{"AFullGoesOnRoundToB", true, 1, 'B'}),
    CaseName());

TEST(RecordTest, ACoverTakesAsManyRecordsAsItHasCopiesInThePool)
{
    Shelf shelf(plainRecords);
    // The cover and its twin are two copies; the turntable adds no room for a falling record.
    Cover* cover = shelf.addCover("reggae");
    shelf.addTwinOf(*cover);
    shelf.add(std::make_unique<Turntable>(&shelf.engine()));
    shelf.addRecord(1);
    EXPECT_TRUE(Record::coverAvailable(shelf.pool, shelf.falling, false));
    shelf.addRecord(1);
    // Two records now take both copies, so none is left.
    EXPECT_FALSE(Record::coverAvailable(shelf.pool, shelf.falling, false));

    const std::size_t labels = spritesNamed(shelf.engine(), "recordLabel").size();
    const std::size_t vinyls = spritesNamed(shelf.engine(), "record").size();
    ResourceManager::instance().setPropertyInt("recordsCreated", 0);
    platform::Random::seed(5);
    // Reads the first value after seed 5, then reseeds so the generator is back at that start.
    const int nextDraw = [] {
        platform::Random::seed(5);
        const int draw = platform::Random::next();
        platform::Random::seed(5);
        return draw;
    }();
    EXPECT_FALSE(Record::coverAvailable(shelf.pool, shelf.falling, false));
    // If coverAvailable had drawn, the next value would no longer be the first one.
    EXPECT_EQ(platform::Random::next(), nextDraw) << "asking draws nothing";
    try {
        // Making a third record throws "Out of covers!", and its label and vinyl sprites are
        // removed as well.
        shelf.addRecord(1);
        ADD_FAILURE() << "a third record found a cover";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Out of covers!");
    }
    EXPECT_EQ(spritesNamed(shelf.engine(), "recordLabel").size(), labels) << "nothing of it is left";
    EXPECT_EQ(spritesNamed(shelf.engine(), "record").size(), vinyls);
}

TEST(RecordTest, OnlySinglesGoToSingleCovers)
{
    Shelf shelf(plainRecords);
    Cover* full = shelf.addCover("rock");
    // The only cover is full size, so there is nowhere for a single and constructing one throws.
    EXPECT_FALSE(Record::coverAvailable(shelf.pool, shelf.falling, true));
    EXPECT_THROW(shelf.addFalling(std::make_unique<Single>(1, &shelf.engine(), shelf.pool, shelf.falling, false)),
        std::runtime_error);
    SingleCover* half = shelf.add(std::make_unique<SingleCover>(&shelf.engine(), nullptr, false));
    const Single& single = *shelf.addFalling(std::make_unique<Single>(1, &shelf.engine(), shelf.pool, shelf.falling,
        false));
    // With a single cover added, the single goes to it and the full-size record to the full-size
    // cover.
    const Record& record = *shelf.addRecord(1);
    EXPECT_TRUE(single.isSingle());
    EXPECT_TRUE(single.hasLabelOf(*half));
    EXPECT_TRUE(record.hasLabelOf(*full));
}

TEST(RecordTest, ASingleIsHalfSizeAndCentredOnTheFullRecordsPlace)
{
    Shelf shelf(plainRecords);
    shelf.add(std::make_unique<SingleCover>(&shelf.engine(), nullptr, false));
    Single& single = *shelf.addFalling(std::make_unique<Single>(1, &shelf.engine(), shelf.pool, shelf.falling, false));
    single.setPosition(100, 40);
    const Sprite* vinyl = single.getVinyl();
    for (const Sprite* sprite : {vinyl, static_cast<const Sprite*>(single.getLabelSprite())}) {
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
        // Scaled by half and centred on the full record's middle: 100 + 115 / 2 = 157.5 across and
        // 40 + 57.5 = 97.5 down, to within a pixel.
        EXPECT_NEAR(sprite->getX() + sprite->getWidth() / 2, 100 + 115 / 2.0f, 1);
        EXPECT_NEAR(sprite->getY() + static_cast<float>(sprite->getHeight()) / 2, 40 + 115 / 2.0f, 1);
    }
    // The record still reports the corner it was given, not the scaled sprites' corner.
    EXPECT_EQ(single.getX(), 100);
    EXPECT_EQ(single.getY(), 40);
}

TEST(RecordTest, AShatteredRecordBecomesTheShatterAnimationWithoutLabel)
{
    // The shatter animation is offset by (-13, 108) from the record and drawn at z 45.
    Shelf shelf(with(plainRecords, {{"record_shattered_offset_x", "-13"}, {"record_shattered_offset_y", "108"},
        {"z_shatteredRecord", "45"}}));
    shelf.addCover("rock");
    Record& record = *shelf.addRecord(1);
    record.setPosition(22, 300);
    // Shattering removes the label and swaps the vinyl for the animating "record_shattered" sprite
    // at (22 - 13, 300 + 108) = (9, 408).
    record.shatter();
    EXPECT_TRUE(record.isShattered());
    EXPECT_EQ(record.getLabelSprite(), nullptr);
    EXPECT_TRUE(spritesNamed(shelf.engine(), "recordLabel").empty());
    const Hoverable& vinyl = *record.getVinyl();
    EXPECT_EQ(vinyl.getName(), "record_shattered");
    EXPECT_EQ(vinyl.getX(), 22 - 13);
    EXPECT_EQ(vinyl.getY(), 300 + 108);
    EXPECT_EQ(vinyl.getZ(), 45);
    EXPECT_TRUE(vinyl.isAnimating());
    record.setPosition(22, 250);
    EXPECT_EQ(vinyl.getY(), 250 + 108) << "a shattered record keeps its offset";
    // Thirteen animation ticks are enough to finish the shatter animation, which then hides
    // itself.
    for (int tick = 0; tick < 13; ++tick)
        shelf.engine().animateSprites();
    EXPECT_FALSE(vinyl.isVisible()) << "hidden when its animation ends";
    EXPECT_FALSE(shelf.pool.front()->matches(record)) << "no label, no match";
}

TEST(RecordTest, HidingTakesTheLabelAndTheHaloAlong)
{
    Shelf shelf(plainRecords);
    shelf.addCover("rock");
    Record& record = *shelf.addRecord(1);
    // The label halo is drawn on the vinyl's halo sprite.
    record.showLabelHalo();
    EXPECT_TRUE(record.getVinyl()->getHalo()->isVisible());
    record.hide();
    EXPECT_FALSE(record.getVinyl()->isVisible());
    EXPECT_FALSE(record.getLabelSprite()->isVisible());
    EXPECT_FALSE(record.getVinyl()->getHalo()->isVisible());
    record.showLabelHalo();
    // While the record is hidden, asking for the halo does not show it.
    EXPECT_FALSE(record.getVinyl()->getHalo()->isVisible()) << "not while the record is hidden";
    record.show();
    EXPECT_TRUE(record.getVinyl()->isVisible());
    EXPECT_TRUE(record.getLabelSprite()->isVisible());
}

TEST(RecordTest, AMissingMaskIsTheEnginesErrorAndLeavesNothingBehind)
{
    Shelf shelf(plainRecords);
    shelf.addCover("rock");
    // Removes the label mask from the test workspace before any record is made.
    std::filesystem::remove(shelf.pieces().workspace().root() / "data/images/record_mask.png");
    try {
        shelf.addRecord(1);
        ADD_FAILURE() << "a record without its mask";
    } catch (const std::runtime_error& error) {
        // Construction fails with the engine's texture error and leaves behind neither the label
        // nor the vinyl sprite.
        EXPECT_STREQ(error.what(), "Cannot create texture: data\\images\\record_mask.png");
    }
    EXPECT_TRUE(spritesNamed(shelf.engine(), "recordLabel").empty());
    EXPECT_TRUE(spritesNamed(shelf.engine(), "record").empty());
}

TEST(RecordTest, AMissingShatterAnimationIsTheEnginesError)
{
    // The second set of entries points sprite_record_shattered at a file that does not exist; the
    // record is still built, and the error only comes when shatter() loads the animation.
    Shelf shelf(plainRecords, {{"sprite_record_shattered", "data\\sprites\\gone.xml"}});
    shelf.addCover("rock");
    Record& record = *shelf.addRecord(1);
    try {
        record.shatter();
        ADD_FAILURE() << "shattered without its animation";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to open sprite: data\\sprites\\gone.xml!");
    }
}

}
