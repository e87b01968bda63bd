/*
 * Tests the holders a record can go into: covers and single covers, the boxes that carry them,
 * turntables, cleaners, rare covers and the cover clock. Most tests build a Shelf from property
 * overrides and add covers and records to it, then check which holder accepts which record, which
 * sprites show, and how positions carry through from box to cover to record. CoverMatchTest runs a
 * table of label and cheat cases through Cover::matches. ClockScreen takes the host side of a
 * CoverClock, counting its calls and deleting the clock when its countdown ends; CoverClockTest
 * drives it through the pieces' screen timers.
 */
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "game/pieces/Cleaner.h"
#include "game/pieces/ClockHost.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/CoverClock.h"
#include "game/GameTesting.h"
#include "game/pieces/SingleCover.h"
#include "game/pieces/SingleCoverBox.h"
#include "game/pieces/Turntable.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Every chance is zero, so no record rolls rogue, spinning, rotating or scratched and each test
// sees a plain record.
const TempWorkspace::Entries plainRecords = {
    {"rogue_chance", "0"}, {"spinner_chance", "0"}, {"rotator_chance", "0"}, {"scratched_chance", "0"}};

// One match case: autoMatch is the value written to cheat_autoMatch, and matches is the result
// expected from cover->matches.
struct MatchCase {
    const char* name;
    const char* autoMatch;
    // The record's label: "same" (the cover's own), "twin", "other" or
    // "shattered" (no label).
    std::string record;
    bool matches;
};

// Lets googletest print a case by its name rather than its raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class CoverMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CoverMatchTest, ACoverMatchesTheRecordsWithItsPicture)
{
    // Each case gets its own Shelf, so the cheat property set below affects only that case.
    const MatchCase& c = GetParam();
    TempWorkspace::Entries properties = plainRecords;
    properties["cheat_autoMatch"] = c.autoMatch;
    Shelf shelf(properties);
    Cover* cover = shelf.addCover("rock");
    // The twin shares the cover's picture; other must not, which the ASSERT below checks before
    // any match is tried.
    Cover* twin = shelf.addTwinOf(*cover);
    Cover* other = shelf.addCover("jazz");
    ASSERT_FALSE(other->sameImageAs(*cover));
    // "other" and "twin" take that holder's label; "same" and "shattered" both take the cover's
    // own, and "shattered" then loses it below.
    RecordHolder* labelOf = c.record == "other" ? static_cast<RecordHolder*>(other) : c.record == "twin" ? twin : cover;
    Record& record = *shelf.addRecord(1, false, false, false, labelOf);
    // Shattering takes the label away, so the record has no picture left to match.
    if (c.record == "shattered")
        record.shatter();
    EXPECT_EQ(cover->matches(record), c.matches);
}

// Without the cheat, only a record labelled with this picture, its own or a twin's, matches; with
// cheat_autoMatch at 1, even another picture or no label matches.
INSTANTIATE_TEST_SUITE_P(Cases, CoverMatchTest,
    ::testing::Values(MatchCase{"ItsOwnPicture", "0", "same", true}, MatchCase{"ATwinsPicture", "0", "twin", true},
        MatchCase{"AnotherPicture", "0", "other", false}, MatchCase{"NoLabel", "0", "shattered", false},
        MatchCase{"AutoMatchAnotherPicture", "1", "other", true},
        MatchCase{"AutoMatchNoLabel", "1", "shattered", true}),
    CaseName());

TEST(RecordHolderTest, ACaughtRecordDisappearsIntoTheCoverWhichShowsItsGenre)
{
    Shelf shelf(plainRecords);
    Cover* cover = shelf.addCover("country");
    Record& record = *shelf.addRecord(1);
    EXPECT_FALSE(cover->getGenreIcon()->isVisible());
    // attachTo reports whether the holder took the record; the checks that follow depend on it
    // having done so.
    ASSERT_TRUE(record.attachTo(cover));
    EXPECT_EQ(record.getCover(), cover);
    EXPECT_EQ(cover->getRecord(), &record);
    // Once inside, the record's vinyl and label are hidden and the cover's genre icon shows in
    // their place.
    EXPECT_FALSE(record.getVinyl()->isVisible());
    EXPECT_FALSE(record.getLabelSprite()->isVisible());
    EXPECT_TRUE(cover->getGenreIcon()->isVisible());
    EXPECT_EQ(cover->getGenreIcon()->getName(), "country");
}

TEST(RecordHolderTest, AFilledCoverRefusesASecondRecord)
{
    Shelf shelf(plainRecords);
    Cover* cover = shelf.addCover("rock");
    // The twin adds a second copy of the picture to the pool, one for each of the two records
    // labelled for this cover below.
    shelf.addTwinOf(*cover);
    Record& first = *shelf.addRecord(1, false, false, false, cover);
    Record& second = *shelf.addRecord(1, false, false, false, cover);
    ASSERT_TRUE(first.attachTo(cover));
    // Refused because the cover already holds first; the refused record keeps no cover and stays
    // in view.
    EXPECT_FALSE(second.attachTo(cover));
    EXPECT_EQ(second.getCover(), nullptr) << "the second record falls on";
    EXPECT_TRUE(second.getVinyl()->isVisible());
    EXPECT_EQ(cover->getRecord(), &first);

    // A turntable takes a record whatever its label, but only one at a time.
    Turntable& turntable = *shelf.add(std::make_unique<Turntable>(&shelf.engine()));
    EXPECT_TRUE(second.attachTo(&turntable));
    Record& third = *shelf.addRecord(1, false, false, false, cover);
    EXPECT_FALSE(third.attachTo(&turntable)) << "a turntable holds one record too";
}

TEST(RecordHolderTest, ACoverShowsItsGenreIconOnlyWhileFilled)
{
    Shelf shelf(plainRecords);
    Cover* cover = shelf.addCover("reggae");
    // Hiding and then showing an empty cover must not bring up its genre icon.
    cover->hide();
    cover->show();
    EXPECT_TRUE(cover->isVisible());
    EXPECT_FALSE(cover->getGenreIcon()->isVisible());
    // With a record inside, hiding the cover hides the icon too, and showing it again brings the
    // icon back.
    shelf.addRecord(1)->attachTo(cover);
    cover->hide();
    EXPECT_FALSE(cover->isVisible());
    EXPECT_FALSE(cover->getGenreIcon()->isVisible());
    cover->show();
    EXPECT_TRUE(cover->getGenreIcon()->isVisible());
}

// Inside the picture at its right edge, halfway down: the cover's names
// run along its top and bottom.
TEST(RecordHolderTest, TheGenreIconSitsInsideTheCoversRightEdge)
{
    Shelf shelf(plainRecords);
    Cover* cover = shelf.addCover("rock");
    SingleCover* single = shelf.add(std::make_unique<SingleCover>(&shelf.engine(), nullptr, false));
    // The two are put at different heights so each is checked at its own place.
    cover->setPosition(600, 100);
    single->setPosition(600, 300);
    for (Cover* each : {cover, static_cast<Cover*>(single)}) {
        const Sprite& picture = *each->getSprite();
        const Sprite& icon = *each->getGenreIcon()->getSprite();
        const float right = picture.getX() + picture.getWidth();
        EXPECT_LE(icon.getX() + icon.getWidth(), right);
        // The icon's right edge lies inside the picture's right edge, and by no more than a
        // quarter of the icon's width.
        EXPECT_GE(icon.getX() + icon.getWidth(), right - icon.getWidth() / 4) << "at the edge";
        // The icon and picture centres line up vertically to within half a pixel.
        EXPECT_NEAR(icon.getY() + static_cast<float>(icon.getHeight()) / 2,
            picture.getY() + static_cast<float>(picture.getHeight()) / 2, 0.5f);
    }
    // A single cover and its icon are both drawn at half scale.
    EXPECT_FLOAT_EQ(single->getSprite()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(single->getGenreIcon()->getSprite()->getScaleX(), 0.5f) << "half size like the cover";
    EXPECT_TRUE(single->isSingle());
    EXPECT_FALSE(cover->isSingle());
}

TEST(RecordHolderTest, FlippingTwiceReturnsToTheFrontKeepingOneBack)
{
    Shelf shelf(plainRecords);
    Cover* cover = shelf.addCover("techno");
    shelf.addRecord(1)->attachTo(cover);
    cover->setPosition(700, 20);
    // flip returns the sprite that now shows: the back on the first call, the front picture on the
    // next.
    const Sprite* back = cover->flip();
    ASSERT_NE(back, cover->getSprite());
    EXPECT_EQ(back->getName(), "coverBack");
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(cover->getSprite()->isVisible());
    EXPECT_FALSE(cover->getGenreIcon()->isVisible());
    EXPECT_EQ(back->getX(), 700);
    // The back takes the cover's x and z, so it appears exactly where the front was.
    EXPECT_EQ(back->getZ(), cover->getZ());
    // Flipping back also brings up the genre icon again, since the cover still holds its record.
    EXPECT_EQ(cover->flip(), cover->getSprite());
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(cover->getGenreIcon()->isVisible());
    // turnFaceDown and turnFaceUp are each safe to repeat: a second call leaves the side shown as
    // it is.
    cover->turnFaceDown();
    cover->turnFaceDown();
    EXPECT_TRUE(cover->isBackShown());
    cover->turnFaceUp();
    cover->turnFaceUp();
    EXPECT_FALSE(cover->isBackShown());
    // The back sprite is made once, on the first flip, and is reused after that.
    EXPECT_EQ(spritesNamed(shelf.engine(), "coverBack").size(), 1u) << "made on the first flip only";
}

TEST(RecordHolderTest, AHolderCarriesItsRecordAndABoxCarriesItsHolder)
{
    Shelf shelf(plainRecords);
    Cover* cover = shelf.addCover("jazz");
    Record& record = *shelf.addRecord(1);
    record.attachTo(cover);
    // A box built on its own, outside the shelf's pool.
    CoverBox box(&shelf.engine());
    box.setPosition(21, 584);
    // setCover returns whatever stood in the box before, nullptr when it was empty.
    EXPECT_EQ(box.setCover(cover), nullptr);
    const float offsetX = ResourceManager::instance().getPropertyFloat("coverbox_coverOffset_x");
    const float offsetY = ResourceManager::instance().getPropertyFloat("coverbox_coverOffset_y");
    // The cover sits at the box's position plus the coverbox offsets, and its record moves with
    // it: x = 21 + offset_x, y = 584 + offset_y.
    EXPECT_EQ(cover->getX(), 21 + offsetX);
    EXPECT_EQ(cover->getY(), 584 + offsetY);
    EXPECT_EQ(record.getX(), 21 + offsetX);
    // Moving the box moves the cover and the record inside it to 534 + offset_y.
    box.setPosition(21, 534);
    EXPECT_EQ(cover->getY(), 534 + offsetY);
    EXPECT_EQ(record.getY(), 534 + offsetY);

    Cover* next = shelf.addCover("jazz");
    // Putting in another cover hands back the one it replaces.
    EXPECT_EQ(box.setCover(next), cover) << "the item that stood there";
    EXPECT_EQ(next->getX(), 21 + offsetX);
    EXPECT_EQ(box.takeCover(), next);
    EXPECT_FALSE(box.hasCover());
    box.setPosition(0, 0);
    // Once taken out, a cover no longer follows the box when it moves.
    EXPECT_EQ(next->getX(), 21 + offsetX) << "an item taken out stays where it is";
}

TEST(RecordHolderTest, BoxesTakeItemsOfTheirOwnSize)
{
    Shelf shelf(plainRecords);
    CoverBox box(&shelf.engine());
    SingleCoverBox singleBox(&shelf.engine());
    EXPECT_EQ(box.getSprite()->getName(), "coverBox");
    // The box's z comes from the z_coverBox property.
    EXPECT_EQ(box.getZ(), ResourceManager::instance().getPropertyInt("z_coverBox"));
    EXPECT_FLOAT_EQ(singleBox.getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(singleBox.getScaleY(), 0.5f);
    const Cover* cover = shelf.addCover("rock");
    const SingleCover* single = shelf.add(std::make_unique<SingleCover>(&shelf.engine(), nullptr, false));
    // A cover fits a box exactly when its isSingle() equals the box's takesSingles(); the four
    // checks cover each pairing.
    EXPECT_TRUE(cover->isSingle() == box.takesSingles());
    EXPECT_FALSE(cover->isSingle() == singleBox.takesSingles());
    EXPECT_FALSE(single->isSingle() == box.takesSingles());
    EXPECT_TRUE(single->isSingle() == singleBox.takesSingles());
}

TEST(RecordHolderTest, TheItemsTellThemselvesApart)
{
    Shelf shelf(plainRecords);
    const Turntable turntable(&shelf.engine());
    const Cleaner cleaner(&shelf.engine(), false);
    const Cleaner platinum(&shelf.engine(), true);
    // addRareCover adds a cover to the shelf's pool, so it is a pool item here.
    const Cover& rare = *shelf.addRareCover();
    EXPECT_TRUE(turntable.isTurntable());
    EXPECT_EQ(turntable.getSprite()->getName(), "turntable");
    EXPECT_TRUE(cleaner.isCleaner());
    EXPECT_FALSE(cleaner.isPlatinum());
    EXPECT_EQ(cleaner.getSprite()->getName(), "cleaner");
    EXPECT_TRUE(platinum.isPlatinum());
    EXPECT_EQ(platinum.getSprite()->getName(), "cleanerPlatinum");
    EXPECT_TRUE(rare.isSpecial());
    EXPECT_EQ(rare.genreName(), "rare");
    // A rare cover's genre name is "rare", yet its icon is the rock one.
    EXPECT_EQ(rare.getGenreIcon()->getSprite()->getName(), "genreIcon_rock") << "rare records wear the rock icon";
    // Each of the three holders is a ready, empty pool item and not a clock.
    for (const RecordHolder* holder : {static_cast<const RecordHolder*>(&turntable), static_cast<const RecordHolder*>(
             &cleaner), static_cast<const RecordHolder*>(&rare)}) {
        EXPECT_TRUE(holder->isPoolItem());
        EXPECT_TRUE(holder->isReady());
        EXPECT_FALSE(holder->isClock());
        EXPECT_FALSE(holder->isFilled());
    }
}

TEST(RecordHolderTest, HidingATurntableHidesItsHalo)
{
    Shelf shelf(plainRecords);
    Turntable turntable(&shelf.engine());
    auto& sprite = static_cast<Hoverable&>(*turntable.getSprite());
    // The halo's z is 10001.
    EXPECT_EQ(sprite.getHalo()->getZ(), 10001);
    sprite.showHalo();
    // Hiding the turntable hides the halo as well, even right after it was shown.
    turntable.hide();
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_FALSE(sprite.getHalo()->isVisible());
}

// The playing screen's side of a clock, as the clock sees it: it counts
// the calls and deletes the clock when its countdown ends.
class ClockScreen : public ClockHost {
public:
    explicit ClockScreen(GamePieces& pieces)
        : pieces(pieces)
    {
    }

    void startClockSlowdown() override { ++starts; }
    void endClockSlowdown() override { ++ends; }
    // Counts each countdown step and deletes the clock from inside its own callback when tick()
    // reports the end; in the tests below that is the fourth step, since clockLength is 4.
    void onClockExpired(CoverClock* expired) override
    {
        ++steps;
        if (expired->tick())
            clock.reset();
    }
    // Timers and stars come from the pieces' screen-level sets, so holding screenTimers also
    // pauses the clock.
    PendingTimers& clockTimers() override { return pieces.screenTimers(); }
    StarBursts& clockStars() override { return pieces.screenStars(); }

    // Held by reference: the GamePieces must outlive this host.
    GamePieces& pieces;
    // Owns the clock; resetting it here is how the countdown's end, or a test, deletes it.
    std::unique_ptr<CoverClock> clock;
    int starts = 0;
    int ends = 0;
    int steps = 0;
};

class CoverClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Effects start before the clock exists, and the clock gets this screen as its host.
        shelf.pieces().runEffects();
        // Created here rather than as a member so that screen, which the clock points at, is fully
        // built first.
        screen.clock = std::make_unique<CoverClock>(&shelf.engine(), &screen);
        screen.clock->setPosition(660, 300);
    }

    // Four steps of 2000 ms each, so the last step falls 8000 ms after activation; the slide and
    // fade settings shape the clock's float away.
    Shelf shelf{{{"clockLength", "4"}, {"timer_clock_countdown_ms", "2000"}, {"clockSlide_length", "700"},
        {"clockFade_speed", "4"}}};
    // Declared after shelf because it takes shelf.pieces(); it is destroyed first, so its clock
    // goes before the shelf does.
    ClockScreen screen{shelf.pieces()};
};

TEST_F(CoverClockTest, ItSlowsTheRecordsForItsWholeCountdownOnce)
{
    CoverClock& clock = *screen.clock;
    EXPECT_TRUE(clock.isClock());
    clock.activate();
    // A second activate must not start another slowdown or restart the countdown.
    clock.activate();
    EXPECT_EQ(screen.starts, 1) << "a second click starts nothing";
    EXPECT_EQ(clock.getCountdown(), 4);
    // Activation removes the record halo, so no record_halo sprite is left.
    EXPECT_EQ(spritesNamed(shelf.engine(), "record_halo").size(), 0u) << "the halo goes";
    // At 7990 ms three steps (2000, 4000, 6000) have run and the fourth is 10 ms away.
    shelf.pieces().run(7990);
    EXPECT_EQ(screen.steps, 3);
    EXPECT_EQ(screen.ends, 0);
    ASSERT_TRUE(screen.clock);
    // By then the clock has floated 500 px up, from y 300 to -200.
    EXPECT_FLOAT_EQ(screen.clock->getY(), 300 - 500) << "floated up over clockSlide_length";
    EXPECT_EQ(screen.clock->getColour() >> 24, 0u) << "and faded away";
    // The next 10 ms reach 8000 ms: the fourth step ends the countdown, the host sees one end of
    // slowdown, and the clock is deleted.
    shelf.pieces().run(10);
    EXPECT_EQ(screen.steps, 4);
    EXPECT_EQ(screen.ends, 1);
    EXPECT_FALSE(screen.clock);
    // Nothing calls the host again once the clock is gone.
    shelf.pieces().run(10000);
    EXPECT_EQ(screen.steps, 4);
}

// Behind another screen the countdown waits, and goes on when the playing
// screen shows again.
TEST_F(CoverClockTest, ItsCountdownWaitsWhileItsScreenIsHidden)
{
    screen.clock->activate();
    // 2500 ms: one step at 2000, with 1500 ms left until the next.
    shelf.pieces().run(2500);
    EXPECT_EQ(screen.steps, 1);
    // Holding the screen timers stops the countdown however long the hold lasts.
    shelf.pieces().screenTimers().hold();
    shelf.pieces().run(20000);
    EXPECT_EQ(screen.steps, 1);
    shelf.pieces().screenTimers().resume();
    // After resuming, 1490 ms is still 10 ms short of the remaining 1500.
    shelf.pieces().run(1490);
    EXPECT_EQ(screen.steps, 1);
    shelf.pieces().run(20);
    EXPECT_EQ(screen.steps, 2) << "the 1500 ms that were left";
}

TEST_F(CoverClockTest, AClockDeletedDuringItsCountdownIsNotCalledAgain)
{
    screen.clock->activate();
    shelf.pieces().run(2500);
    EXPECT_EQ(screen.steps, 1);
    // Deleted halfway through its second step; the timer it was waiting on must not call back into
    // it.
    screen.clock.reset();
    shelf.pieces().run(10000);
    EXPECT_EQ(screen.steps, 1);
}

TEST_F(CoverClockTest, ItsActivationBurstsSeventeenStarsOverIt)
{
    screen.clock->activate();
    std::size_t stars = 0;
    // Stars are sprites named star1 to star6 and smallStar1 to smallStar6; the counts over both
    // sets add up to 17.
    for (int look = 1; look <= 6; ++look) {
        stars += spritesNamed(shelf.engine(), "star" + std::to_string(look)).size();
        stars += spritesNamed(shelf.engine(), "smallStar" + std::to_string(look)).size();
    }
    EXPECT_EQ(stars, 17u);
}

}
