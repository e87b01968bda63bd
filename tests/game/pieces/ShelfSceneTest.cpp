/*
 * Builds the playing screen's pieces in the fixture, runs the effects for a while, and checks the
 * drawn frame in two ways: as a screenshot saved for people, and as a scene of named sprites and
 * texts. SetUp's order matters. The crates come first because the pool's covers take the crate
 * list. The pool comes before the boxes, which take covers from it. The boxes come before the
 * records, since the caught record attaches to the first box's cover. The test then counts sprites
 * by name, compares the normal record's label pixels with its cover's, and looks for white ink
 * under two crate counts.
 */
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ui/Label.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Crate.h"
#include "game/GameTesting.h"
#include "state/Genre.h"
#include "engine/ui/LightBars.h"
#include "game/pieces/Score.h"
#include "game/pieces/Single.h"
#include "game/pieces/SingleCover.h"
#include "game/pieces/Stereo.h"
#include "game/pieces/Turntable.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The playing screen's pieces laid out where the game's layout puts them:
// three columns with a record of every kind falling, a filled cover in the
// first box, an empty second box, a cover waiting in the third; the pool;
// the stereo with a caught turntable; three crates; the light bars; a star
// burst; the score.
class ShelfSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pieces.runEffects();
        pieces.reachStage(8);
        engine.addSpriteByKey("background")->setZ(resources().getPropertyInt("z_background"));
        font = engine.addFont(resources().getAsset("font_default_bitmap"),
            resources().getAsset("font_default_metrics"));
        buildCrates();
        dealPool();
        buildBoxes();
        dropRecords();
        buildStereo();
        lights.setPosition(propertyIntAsFloat("lightBar_x"), propertyIntAsFloat("lightBar_y"));
        // The light bars sit one step above the background's z, so the background never covers
        // them.
        lights.setZ(resources().getPropertyInt("z_background") + 1);
        BitmapFont* scoreFont = engine.addFont(resources().getAsset("font_score_bitmap"),
            resources().getAsset("font_score_metrics"));
        score = std::make_unique<Score>(&engine, scoreFont, 0xFFFFFFFF);
        score->setZ(resources().getPropertyInt("z_score"));
        // The score is set and the shown value snapped to it before the text is refreshed, so the
        // frame shows 12480 at once instead of counting up from 0.
        score->set(12480);
        score->snapDisplay();
        score->refreshText();
    }

    // Reads a per-column property; for example, column(1) reads record_col1_x.
    float column(int i) const { return propertyIntAsFloat("record_col" + std::to_string(i) + "_x"); }

    void buildCrates()
    {
        // Each crate k gets genres[k] and filed[k] covers, so the crates show the counts 3, 5 and
        // 10 that the test looks for among the texts.
        const int genres[] = {0, 2, 5};
        const int filed[] = {3, 5, 10};
        for (int k = 0; k < 3; ++k) {
            // Crates stack downward, crate k at crate_y plus k times crate_spacing_y.
            crates.push_back(std::make_unique<Crate>(&engine, genres[k], font, k, k, nullptr, pieces.screenTimers(),
                pieces.screenStars()));
            crates.back()->setPosition(propertyIntAsFloat("crate_x"), propertyIntAsFloat("crate_y") + propertyIntAsFloat("crate_spacing_y")
                * static_cast<float>(k));
            crateList.push_back(crates.back().get());
            // Each filed cover is owned by holders; the crate only gets its raw pointer.
            for (int i = 0; i < filed[k]; ++i) {
                holders.push_back(
                    std::make_unique<Cover>(&engine, nullptr, nullptr, false, genreName(genres[k]), true));
                holders.back()->hide();
                crates.back()->addRecord(holders.back().get());
            }
        }
    }

    // Three columns of five slots from the top left of the pool.
    void dealPool()
    {
        // Slot 13 is the only SingleCover; slot s lies in column s % 3 and row s / 3, so slot 13
        // is at column 1, row 4.
        for (int slot = 0; slot < 14; ++slot) {
            std::unique_ptr<RecordHolder> holder;
            if (slot == 13)
                holder = std::make_unique<SingleCover>(&engine, &crateList, false);
            else
                holder = std::make_unique<Cover>(&engine, &crateList, nullptr, false, "", true);
            holder->setPosition(propertyIntAsFloat("coverPool_coverLeft") + propertyIntAsFloat("coverPool_coverSpacing_horiz")
                    * static_cast<float>(slot % 3),
                propertyIntAsFloat("coverPool_coverTop") + propertyIntAsFloat("coverPool_coverSpacing_vert") * static_cast<float>(
                    slot / 3));
            // The raw pointer is taken before the move into holders, which keeps ownership, so
            // pool keeps deal order.
            pool.push_back(holder.get());
            holders.push_back(std::move(holder));
        }
    }

    void buildBoxes()
    {
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(std::make_unique<CoverBox>(&engine));
            boxes.back()->setPosition(column(i) + propertyIntAsFloat("boxOffset_x"), propertyIntAsFloat("coverBox_y"));
        }
        // The pool's front is slot 0, which was made as a Cover, so the cast matches what was
        // built.
        filledCover = static_cast<Cover*>(pool.front());
        boxes[0]->setCover(filledCover);
        // The third box holds the second pool entry, slot 1, and the second box gets no cover.
        boxes[2]->setCover(pool.back() == pool.front() ? nullptr : *std::next(pool.begin()));
    }

    // Places the record at the column's x and the given y, lists it among the falling records,
    // keeps ownership in records, and returns the raw pointer.
    Record* fall(std::unique_ptr<Record> record, int columnIndex, float y)
    {
        record->setPosition(column(columnIndex), y);
        falling.push_back(record.get());
        records.push_back(std::move(record));
        return falling.back();
    }

    // Builds a plain Record from the pool and falling list, with no cover, and drops it like the
    // overload above.
    Record* fall(int level, bool allowRogue, bool gold, bool platinum, int columnIndex, float y)
    {
        return fall(std::make_unique<Record>(level, &engine, pool, falling, allowRogue, false, false, gold, platinum,
            nullptr), columnIndex, y);
    }

    // One record of each kind, each made with only its own chance certain.
    void dropRecords()
    {
        // Sets each of the four chance properties to 1 when it is the named key, else 0; a name
        // that matches none of the keys, as on the reset calls, sets all four to 0.
        const auto chances = [](const char* certain) {
            for (const char* key : {"rogue_chance", "spinner_chance", "rotator_chance", "scratched_chance"})
                resources().setPropertyInt(key, std::string(key) == certain ? 1 : 0);
        };
        chances("");
        // Kept so the test can find the pool cover whose picture its label shows.
        normal = fall(1, false, false, false, 0, 470);
        // Made with filledCover and attached to it, this record lies in the first box; the test's
        // vinyl count of 8 leaves it out.
        Record* caught = fall(std::make_unique<Record>(1, &engine, pool, falling, false, false, false, false, false,
            filledCover), 0, 500);
        caught->attachTo(filledCover);
        chances("scratched_chance");
        fall(1, false, false, false, 0, 170);
        chances("");
        // The gold record starts above the top edge, at y -20.
        fall(2, false, true, false, 0, -20);
        chances("spinner_chance");
        Record* spinner = fall(6, false, false, false, 1, 20);
        // Forty spin steps are taken before the record is set back at column 1, y 20.
        for (int step = 0; step < 40; ++step)
            spinner->spin();
        spinner->setPosition(column(1), 20);
        chances("rotator_chance");
        fall(7, false, false, false, 1, 200)->rotate(0.6f);
        chances("");
        fall(2, false, false, true, 1, 390);
        chances("rogue_chance");
        // The rogue record is the only one made with allowRogue true, while rogue_chance is 1.
        fall(1, true, false, false, 2, 60);
        chances("");
        // The Single is built directly after the chances are reset, so no special kind applies.
        fall(std::make_unique<Single>(1, &engine, pool, falling, false), 2, 300);
    }

    void buildStereo()
    {
        stereo = std::make_unique<Stereo>(&engine);
        stereo->setPosition(propertyIntAsFloat("stereo_x"), propertyIntAsFloat("stereo_y"));
        // The stereo takes ownership of the turntable; one caught turntable gives the "multiplier:
        // 2x" text the test expects.
        auto turntable = std::make_unique<Turntable>(&engine);
        turntable->setPosition(780, 500);
        stereo->setTurntable(std::move(turntable));
    }

    GamePieces pieces;
    // The members are built in declaration order, so pieces exists before this reference is bound,
    // and lights is built from it further down.
    Engine& engine = pieces.engine();
    BitmapFont* font = nullptr;
    std::vector<std::unique_ptr<Crate>> crates;
    // Its address goes to every pool cover.
    std::vector<Crate*> crateList;
    std::vector<std::unique_ptr<RecordHolder>> holders;
    std::list<RecordHolder*> pool;
    std::vector<std::unique_ptr<CoverBox>> boxes;
    Cover* filledCover = nullptr;
    std::vector<std::unique_ptr<Record>> records;
    std::list<Record*> falling;
    Record* normal = nullptr;
    std::unique_ptr<Stereo> stereo;
    LightBars lights{&engine};
    std::unique_ptr<Score> score;
};

// True when red, green and blue each exceed 200, whatever the alpha; 0xFFD0D0D0 passes, but
// 0xFFFFFFC8 fails because its blue, 200, is not above 200.
bool isWhiteInk(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200;
}

TEST_F(ShelfSceneTest, ShowsTheShelfAsThePlayerSeesIt)
{
    // Runs 600 ms, lights the bars, bursts stars and runs 400 ms more, so the frame holds the
    // effects part way through.
    pieces.run(600);
    lights.activate();
    lights.update(200);
    pieces.screenStars().burst(800, 690, 200, 60, 17);
    pieces.run(400);
    pieces.harness().pass();
    const platform::Image shown = pieces.harness().frame();
    const std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    // Only the save is checked; the picture itself is not compared.
    EXPECT_TRUE(savePng(folder / "shelf.png", shown)) << "for a person to look at";

    const Scene scene = pieces.harness().scene();
    const std::vector<std::string> names = scene.spriteNames();
    // Counts how many scene sprites carry the given name.
    const auto shownCount = [&names](const std::string& name) {
        return std::count(names.begin(), names.end(), name);
    };
    for (const char* vinyl : {"record", "record_scratched", "goldRecord", "platinumRecord"})
        EXPECT_GE(shownCount(vinyl), 1) << vinyl;
    // Across all four vinyl kinds the frame shows eight discs, with the same number of labels
    // below.
    EXPECT_EQ(shownCount("record") + shownCount("record_scratched") + shownCount("goldRecord")
            + shownCount("platinumRecord"),
        8) << "the caught record is in its cover";
    EXPECT_EQ(shownCount("recordLabel"), 8);
    EXPECT_EQ(shownCount("coverBox"), 3);
    EXPECT_EQ(shownCount("turntable"), 1);
    EXPECT_EQ(shownCount("fullCrateMessage"), 1);
    // Three light bars in any mix of colours.
    EXPECT_EQ(shownCount("lightBar_pink") + shownCount("lightBar_blue") + shownCount("lightBar_yellow"), 3);
    const std::vector<std::string> texts = scene.texts();
    // These are the stereo's multiplier, the crate counts and the score.
    for (const char* text : {"multiplier: 2x", "3", "5", "10", "12480"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;

    // A record's label is its cover's picture inside the mask's disc (but
    // for the spindle hole); round it the vinyl shows.
    const auto cover = std::find_if(pool.begin(), pool.end(), [this](const RecordHolder* holder) {
        // Finds the pool cover, other than the filled one, whose picture is the normal record's
        // label.
        return holder != filledCover && normal->hasLabelOf(*holder);
    });
    ASSERT_NE(cover, pool.end());
    // Each offset is added to the record's and the cover's truncated corner, so the same point of
    // both is compared.
    const int recordX = static_cast<int>(normal->getX());
    const int recordY = static_cast<int>(normal->getY());
    const int coverX = static_cast<int>((*cover)->getX());
    const int coverY = static_cast<int>((*cover)->getY());
    // These three points must match the cover, so they lie in the label.
    for (const auto& [dx, dy] : {std::pair{69, 57}, std::pair{57, 43}, std::pair{47, 67}})
        EXPECT_EQ(shown.pixel(recordX + dx, recordY + dy), shown.pixel(coverX + dx, coverY + dy)) << dx << "," << dy;
    int vinylPixels = 0;
    // Each comparison adds 1 when the pixels differ, so 4 means all four points show vinyl instead
    // of the cover's picture.
    for (const auto& [dx, dy] : {std::pair{57, 17}, std::pair{17, 57}, std::pair{97, 57}, std::pair{57, 97}})
        vinylPixels += shown.pixel(recordX + dx, recordY + dy) != shown.pixel(coverX + dx, coverY + dy);
    EXPECT_EQ(vinylPixels, 4);

    // The crates' counts are drawn where their labels stand.
    for (const char* count : {"3", "10"}) {
        const SceneEntry* label = scene.find(count);
        ASSERT_NE(label, nullptr);
        int ink = 0;
        for (int y = static_cast<int>(label->y); y < static_cast<int>(label->y) + 24; ++y) {
            for (int x = static_cast<int>(label->x); x < static_cast<int>(label->x) + 24; ++x)
                ink += isWhiteInk(shown.pixel(x, y));
        }
        EXPECT_GT(ink, 10) << count;
    }
}

}
