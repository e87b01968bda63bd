/*
 * Tests ScreenInventory, the screen between levels, through an InventoryScene fixture that builds
 * the screen and records what reaches the outside. `host.calls` logs each application operation as
 * a string. `guide` logs what the guide says, where he strolls and when he leaves or returns.
 * `harness` types keys, clicks, runs frames and snapshots the drawn scene. The tests cover button
 * states, layout, cheat-key handling, the choice of the rare record to look for, tips drawn at
 * random, fades, the collection computer and two screenshots. Parameterised suites name each case
 * through PrintTo and CaseName, so a failure reports the case by name.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "engine/ui/Button.h"
#include "game/collection/Computer.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/collection/InventoryTesting.h"
#include "game/collection/RareRecordsDisplay.h"
#include "game/collection/ScreenInventory.h"
#include "platform/Random.h"
#include "state/Inventory.h"
#include "support/CaseName.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Exact whole-line match by linear search, used on the scene's log lines; a line that only
// contains the text does not count.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// gtest builds a new fixture for every test, so each test starts from its own fresh scene,
// inventory and call logs.
class ScreenInventoryTest : public ::testing::Test {
protected:
    InventoryScene scene;
};

// The three buttons in each state the game puts them in: which click
// reaches the application, and which buttons show.
struct ButtonsCase {
    std::string name;
    // Puts the shown screen into the case's state before any click; a plain function pointer, so
    // only captureless lambdas fit.
    void (*prepare)(ScreenInventory&);
    // Each flag says whether a click on that button must reach the application, and, outside a
    // pause, whether the button must show.
    bool nextLevelWorks;
    bool detailsWorks;
    bool customizeAlbumsWorks;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const ButtonsCase& c, std::ostream* out) { *out << c.name; }

class ScreenInventoryButtonsTest : public ScreenInventoryTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(ScreenInventoryButtonsTest, EachClickReachesItsApplicationOperationOnlyWhileUsable)
{
    ScreenInventory& screen = scene.screen();
    GetParam().prepare(screen);
    const struct {
        Button& button;
        bool works;
        const char* call;
    } buttons[] = {{screen.nextLevelButton(), GetParam().nextLevelWorks, "onNextLevel"},
        {screen.detailsButton(), GetParam().detailsWorks, "showInventoryDetails"},
        {screen.customizeAlbumsButton(), GetParam().customizeAlbumsWorks, "showAddAlbums"}};
    for (const auto& [button, works, call] : buttons) {
        // Cleared before every button so each expectation sees only the calls from that one click.
        scene.host.calls.clear();
        scene.clickOn(button);
        // A working button must give exactly its one call; a refused one must give none at all.
        EXPECT_EQ(scene.host.calls, works ? std::vector<std::string>{call} : std::vector<std::string>{}) << call;
        // In the paused state only the refused clicks are checked; button visibility is left
        // unchecked there.
        if (!screen.isPaused()) {
            EXPECT_EQ(button.isVisible(), works) << call << ": a button shows while it can be used";
        }
    }
}

// For example, InTheMiddleOfALevel only hides the next-level button while the other two stay
// usable, and ShownAgainWhileAlbumsAreAdded expects hide then show to keep the disabled state.
INSTANTIATE_TEST_SUITE_P(States, ScreenInventoryButtonsTest,
    ::testing::Values(ButtonsCase{"Shown", [](ScreenInventory&) {}, true, true, true},
        ButtonsCase{"Paused", [](ScreenInventory& s) { s.pause(); }, false, false, false},
        ButtonsCase{"InTheMiddleOfALevel", [](ScreenInventory& s) { s.showButtons(false); }, false, true, true},
        ButtonsCase{"NextLevelBackAfterTheReveal",
            [](ScreenInventory& s) {
                // Hiding and then showing again must restore the next-level button to full use.
                s.showButtons(false);
                s.showButtons(true);
            },
            true, true, true},
        ButtonsCase{"DetailsButtonHidden", [](ScreenInventory& s) { s.hideDetailsButton(); }, true, false, true},
        ButtonsCase{"WhileAlbumsAreAdded", [](ScreenInventory& s) { s.disableButtons(); }, false, false, false},
        ButtonsCase{"ShownAgainWhileAlbumsAreAdded",
            [](ScreenInventory& s) {
                // A hide followed by a show must not re-enable buttons that were disabled while
                // albums are added.
                s.disableButtons();
                s.hide();
                s.show();
            },
            false, false, false},
        ButtonsCase{"AfterAlbumsWereAdded",
            [](ScreenInventory& s) {
                // enableButtons must undo disableButtons completely, giving the same result as the
                // Shown case.
                s.disableButtons();
                s.enableButtons();
            },
            true, true, true}),
    CaseName());

// Each button's position is read from the layout properties, and moving the screen moves every
// button with it; e.g. a next-level x of 800 becomes -224 after the screen goes to -1024.
TEST_F(ScreenInventoryTest, ButtonsStandWhereTheLayoutPutsThem)
{
    ScreenInventory& screen = scene.screen();
    const struct {
        Button& button;
        const char* property;
    } buttons[] = {{screen.nextLevelButton(), "button_nextLevel"},
        {screen.detailsButton(), "button_inventoryDetails"},
        {screen.customizeAlbumsButton(), "button_customizeAlbums"}};
    for (const auto& [button, property] : buttons) {
        // The property name is the button's name plus "_x" or "_y", e.g. "button_nextLevel_x".
        EXPECT_FLOAT_EQ(button.getX(), propertyIntAsFloat(std::string(property) + "_x")) << property;
        EXPECT_FLOAT_EQ(button.getY(), propertyIntAsFloat(std::string(property) + "_y")) << property;
    }
    screen.setPosition(-1024, 0);
    EXPECT_FLOAT_EQ(screen.getX(), -1024);
    EXPECT_FLOAT_EQ(screen.nextLevelButton().getX(), propertyIntAsFloat("button_nextLevel_x") - 1024)
        << "the screen slides as one";
}

struct KeyCase {
    std::string name;
    // The value given to the "cheat_keys" property when the scene is built.
    std::string cheatKeys;
    std::string typed;
    // The expected application calls, in order, after the typed text has been handled.
    std::vector<std::string> calls;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ScreenInventoryKeyTest : public ::testing::TestWithParam<KeyCase> {
protected:
    // GetParam is usable here because gtest builds a parameterised fixture once for each case.
    InventoryScene scene{{{"cheat_keys", GetParam().cheatKeys}}};
};

TEST_P(ScreenInventoryKeyTest, DeveloperKeysOnlyWithCheatKeys)
{
    ScreenInventory& screen = scene.screen();
    scene.harness().typeText(GetParam().typed);
    // The typed keys are handled only once a pass has run, so the calls are checked after it.
    scene.harness().pass();
    EXPECT_EQ(scene.host.calls, GetParam().calls);
    // Even with cheat keys on, onKey returns 0, so the key is not reported as taken.
    EXPECT_EQ(screen.onKey('x'), 0) << "no key counts as taken";
}

// Both letter cases count, so "Aa" gives two calls. A cheat_keys value of "2" behaves like "0":
// only "1" turns the keys on.
INSTANTIATE_TEST_SUITE_P(Keys, ScreenInventoryKeyTest,
    ::testing::Values(KeyCase{"AddAlbums", "1", "Aa", {"showAddAlbums", "showAddAlbums"}},
        KeyCase{"NextLevelDismissesTheGuide", "1", "lL", {"playGame(true)", "playGame(true)"}},
        KeyCase{"Quit", "1", "q", {"quit"}},
        KeyCase{"OtherKeys", "1", "xz 1", {}},
        KeyCase{"WithoutCheatKeys", "0", "AaLlQq", {}},
        KeyCase{"CheatKeysMustBeOne", "2", "AaLlQq", {}}),
    CaseName());

// A new player with a known style gets a special record drawn from the bundled rare covers. It is
// placed at the frame plus an offset and scaled, and it is announced by name.
TEST_F(ScreenInventoryTest, ANewPlayerIsToldOfARareRecordInTheFrame)
{
    scene.inventory().musicStyle = "jazz";
    ScreenInventory& screen = scene.screen();
    screen.createRareRecordsDisplay();
    screen.showRecordToFind();
    screen.pickRecordToFind();

    const Cover* record = screen.getRecordToFind();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isSpecial());
    const std::vector<std::string> rare = scene.pieces().bundledCovers("rare");
    EXPECT_TRUE(std::any_of(rare.begin(), rare.end(),
        [record](const std::string& name) { return record->imagePath() == rarePicture(name); }));
    EXPECT_EQ(screen.recordToFindName(), record->imagePath());

    const float frameX = propertyIntAsFloat("findThisRecord_x");
    const float frameY = propertyIntAsFloat("findThisRecord_y");
    EXPECT_FLOAT_EQ(record->getX(), frameX + propertyIntAsFloat("findThisRecord_coverOffset_x"));
    EXPECT_FLOAT_EQ(record->getY(), frameY + propertyIntAsFloat("findThisRecord_coverOffset_y"));
    EXPECT_FLOAT_EQ(record->getScaleX(), resources().getPropertyFloat("findThisRecord_cover_scale"));
    const Scene shown = scene.harness().scene();
    const SceneEntry* frame = shown.find("findThisRecord");
    const SceneEntry* backdrop = shown.find("stats_bg");
    ASSERT_TRUE(frame && backdrop);
    EXPECT_TRUE(frame->visible && backdrop->visible);
    // The layering is stacked: if z_overlay were 100, the backdrop would be at 101, the frame at
    // 102 and the cover above 102.
    EXPECT_EQ(backdrop->z, resources().getPropertyInt("z_overlay") + 1);
    EXPECT_EQ(frame->z, backdrop->z + 1);
    EXPECT_LT(frame->z, record->getZ()) << "the cover lies in the frame";

    ASSERT_EQ(scene.guide.said.size(), 1u);
    const std::string& said = scene.guide.said.front();
    EXPECT_NE(said.find(record->album()), std::string::npos) << said;
    EXPECT_NE(said.find(record->artist()), std::string::npos) << said;
    // The literal ALBUMNAME must not remain in what the guide says.
    EXPECT_EQ(said.find("ALBUMNAME"), std::string::npos);
    // The guide is sent away exactly once while the frame comes in.
    EXPECT_EQ(scene.guide.wentAway, 1) << "he comes back with it once the screen is in";

    const std::vector<std::string> log = scene.logLines();
    EXPECT_TRUE(contains(log, "RareToLookForBackground z:" + std::to_string(frame->z)));
    // The logged x is the cover's x truncated to an int.
    EXPECT_TRUE(contains(log, "RareToLookFor x:" + std::to_string(static_cast<int>(record->getX()))));
    EXPECT_TRUE(contains(log, "RareToLookFor y scale:1"));
}

// A style outside the known genres must still give a special record rather than none.
TEST_F(ScreenInventoryTest, AMusicStyleThatNamesNoGenreStillGivesARecordToFind)
{
    scene.inventory().musicStyle = "polka";
    ScreenInventory& screen = scene.screen();
    screen.showRecordToFind();
    screen.pickRecordToFind();
    ASSERT_NE(screen.getRecordToFind(), nullptr);
    EXPECT_TRUE(screen.getRecordToFind()->isSpecial());
}

TEST_F(ScreenInventoryTest, TheRecordToFindIsNeverOneOnTheShelf)
{
    const std::vector<std::string> rare = scene.pieces().bundledCovers("rare");
    // Four rare pictures are kept and three are owned, so the test expects rare[3] as the only
    // pick.
    scene.keepOnlyRareCovers({rare[0], rare[1], rare[2], rare[3]});
    scene.ownRareRecords(3);
    ScreenInventory& screen = scene.screen();
    screen.showRecordToFind();
    // Twenty different seeds give twenty independent draws, so a pick that could land on an owned
    // picture would show up in at least one of them.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::Random::seed(seed);
        screen.pickRecordToFind();
        ASSERT_NE(screen.getRecordToFind(), nullptr);
        EXPECT_EQ(screen.getRecordToFind()->imagePath(), rarePicture(rare[3])) << "seed " << seed;
    }
}

// Every case must end the draw: the faulty one redrew a picture already on
// the shelf for ever.
struct NothingLeftCase {
    std::string name;
    // How many bundled rare pictures are kept, counted from the start of the listing; 0 keeps
    // none.
    int rareCoversThere;
    int owned;
};

void PrintTo(const NothingLeftCase& c, std::ostream* out) { *out << c.name; }

class ScreenInventoryNothingLeftTest : public ScreenInventoryTest,
                                       public ::testing::WithParamInterface<NothingLeftCase> {};

TEST_P(ScreenInventoryNothingLeftTest, NoRecordNoFrameNoAnnouncement)
{
    const std::vector<std::string> rare = scene.pieces().bundledCovers("rare");
    // Builds a vector from the first rareCoversThere names of the listing.
    scene.keepOnlyRareCovers({rare.begin(), rare.begin() + GetParam().rareCoversThere});
    scene.ownRareRecords(GetParam().owned);
    ScreenInventory& screen = scene.screen();
    screen.showRecordToFind();
    screen.pickRecordToFind();
    EXPECT_EQ(screen.getRecordToFind(), nullptr);
    EXPECT_EQ(screen.recordToFindName(), "");
    EXPECT_EQ(scene.harness().scene().find("findThisRecord"), nullptr);
    EXPECT_TRUE(scene.guide.said.empty());
    EXPECT_EQ(scene.guide.wentAway, 0);
}

// In MaxRareRecordsOwned, with 16 owned, no record is drawn even though 4 of the 20 pictures are
// still unowned.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenInventoryNothingLeftTest,
    ::testing::Values(NothingLeftCase{"EveryRarePictureOwned", 4, 4},
        NothingLeftCase{"MaxRareRecordsOwned", 20, 16},
        NothingLeftCase{"NoRarePictures", 0, 0}),
    CaseName());

TEST_F(ScreenInventoryTest, ARarePictureGoneSinceTheListingIsPassedOver)
{
    const std::vector<std::string> rare = scene.pieces().bundledCovers("rare");
    scene.keepOnlyRareCovers({rare[0], rare[1]});
    ScreenInventory& screen = scene.screen();
    // The catalogue is created before the file is deleted, so its listing still names rare[0].
    CoverCatalogue::instance();
    // Deletes rare[0]'s picture from the offline demo's rare covers folder inside the test
    // workspace.
    std::filesystem::remove(scene.pieces().workspace().root() / "offlineDemo" / "covers" / "static" / "rare" / rare[0]);
    screen.showRecordToFind();
    // Every draw must fall on rare[1], the only picture whose file remains.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform::Random::seed(seed);
        screen.pickRecordToFind();
        ASSERT_NE(screen.getRecordToFind(), nullptr);
        EXPECT_EQ(screen.getRecordToFind()->imagePath(), rarePicture(rare[1]));
    }
    EXPECT_TRUE(contains(scene.logLines(), "Rare record picture missing, not looked for: " + rarePicture(rare[0])));
}

// The caught record goes to the shelf's next slot. Two records are owned in slots 0 and 1, so the
// caught one lands in slot 2, and resetRecordToFind clears the frame.
TEST_F(ScreenInventoryTest, TheCaughtRecordBecomesTheShelfsNewest)
{
    scene.ownRareRecords(2);
    ScreenInventory& screen = scene.screen();
    screen.createRareRecordsDisplay();
    screen.showRecordToFind();
    screen.pickRecordToFind();
    ASSERT_NE(screen.getRecordToFind(), nullptr);
    const std::string caught = screen.recordToFindName();
    // Keeps the part after the last backslash; with no backslash, rfind gives npos, npos + 1 wraps
    // to 0 and the whole name is kept.
    const std::string fileName = caught.substr(caught.rfind('\\') + 1);

    scene.inventory().addCover(rareKey(fileName), true);
    screen.resetRecordToFind();
    EXPECT_EQ(screen.getRecordToFind(), nullptr);
    EXPECT_EQ(screen.recordToFindName(), "");
    EXPECT_EQ(scene.harness().scene().find("findThisRecord"), nullptr);
    const RareRecordsDisplay& shelf = *screen.getRareRecordsDisplay();
    EXPECT_EQ(shelf.newestIndex(), 2);
    EXPECT_EQ(shelf.slotSprite(2).getName(), "rareCover");
    EXPECT_TRUE(shelf.hasPicture(caught));
}

// Which remark the guide makes, by the draw of 1 to 100.
struct TipCase {
    std::string name;
    // Mapped onto guide.pagesQueued: true means the guide still has pages to speak.
    bool guideBusy;
    bool skipped;
    // The value the 1 to 100 draw is forced to give.
    int draw;
    // "tip" expects one remark starting with "Tip:", "stroll" expects one stroll, and "none"
    // expects neither.
    const char* remark;
};

void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

class ScreenInventoryTipTest : public ScreenInventoryTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ScreenInventoryTipTest, TheGuideRemarksOnlyWhenFreeAndNotAskedToSkip)
{
    ScreenInventory& screen = scene.screen();
    scene.guide.pagesQueued = GetParam().guideBusy;
    if (GetParam().skipped)
        screen.skipNextTip();
    // Seeds the generator so that the next draw between 1 and 100 gives the case's value.
    seedSoNextDrawIs(GetParam().draw, 1, 100);
    screen.showTip();
    const std::string remark = GetParam().remark;
    if (remark == "tip") {
        ASSERT_EQ(scene.guide.said.size(), 1u);
        // rfind with a start of 0 only matches at position 0, so this checks that the remark
        // begins with "Tip:".
        EXPECT_EQ(scene.guide.said.front().rfind("Tip:", 0), 0u) << scene.guide.said.front();
    } else {
        EXPECT_TRUE(scene.guide.said.empty());
    }
    if (remark == "stroll") {
        ASSERT_EQ(scene.guide.strolls.size(), 1u);
        EXPECT_FLOAT_EQ(scene.guide.strolls[0].x, propertyIntAsFloat("pindle_inventory_x"));
        EXPECT_FLOAT_EQ(scene.guide.strolls[0].y, propertyIntAsFloat("pindle_inventory_y"));
        // The stroll to his inventory place must take 700 ms.
        EXPECT_FLOAT_EQ(scene.guide.strolls[0].durationMs, 700);
    } else {
        EXPECT_TRUE(scene.guide.strolls.empty());
    }
}

// The cases at 80 and 81 pin the boundary: a draw up to 80 gives a tip and a draw above it gives a
// stroll.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenInventoryTipTest,
    ::testing::Values(TipCase{"TipUpTo80", false, false, 80, "tip"},
        TipCase{"StrollAbove80", false, false, 81, "stroll"},
        TipCase{"NotWhileTheGuideSpeaks", true, false, 1, "none"},
        TipCase{"NotAfterTheLevelEndAskedToSkip", false, true, 1, "none"}),
    CaseName());

TEST_F(ScreenInventoryTest, TheSkipHoldsForOneTipOnly)
{
    ScreenInventory& screen = scene.screen();
    // The first showTip runs before the draw is seeded and must use up the skip without speaking.
    // The second, with draw 1, must give the only remark.
    screen.skipNextTip();
    screen.showTip();
    seedSoNextDrawIs(1, 1, 100);
    screen.showTip();
    EXPECT_EQ(scene.guide.said.size(), 1u);
}

TEST_F(ScreenInventoryTest, FadingInBringsEveryPartAndThenTheGuide)
{
    scene.ownRareRecords(3);
    ScreenInventory& screen = scene.screen();
    screen.createRareRecordsDisplay();
    screen.showRecordToFind();
    screen.pickRecordToFind();
    screen.fadeIn();
    // Collects the colour of every visible scene entry in scene order.
    const auto visibleColours = [this] {
        std::vector<std::uint32_t> colours;
        const Scene shown = scene.harness().scene();
        for (const SceneEntry& entry : shown.entries()) {
            if (entry.visible)
                colours.push_back(entry.colour);
        }
        return colours;
    };
    const std::vector<std::uint32_t> fading = visibleColours();
    ASSERT_EQ(fading.size(), 24u) << "background, progress, 3 buttons, 16 places, backdrop, frame, cover";
    // At the start of the fade every part has colour 0x00FFFFFF, which differs from the final
    // 0xFFFFFFFF only in the top byte.
    EXPECT_EQ(fading, std::vector<std::uint32_t>(fading.size(), 0x00FFFFFF));
    EXPECT_EQ(scene.guide.cameBack, 0);
    // 2000 ms are run, which must be enough for the fade to finish and for the guide to come back.
    scene.pieces().run(2000);
    EXPECT_EQ(visibleColours(), std::vector<std::uint32_t>(fading.size(), 0xFFFFFFFF));
    EXPECT_EQ(scene.guide.cameBack, 1);
}

TEST_F(ScreenInventoryTest, FadingOutEndsHidden)
{
    scene.ownRareRecords(3);
    ScreenInventory& screen = scene.screen();
    screen.createRareRecordsDisplay();
    screen.showRecordToFind();
    screen.pickRecordToFind();
    screen.fadeOut();
    scene.pieces().run(2000);
    EXPECT_FALSE(screen.isShown());
    // After the fade-out nothing of the screen may be drawn.
    EXPECT_EQ(scene.harness().scene().lines(), std::vector<std::string>{}) << "nothing of it shows";

    // Showing the screen again must bring every part back visible, so the fade-out must not leave
    // any part hidden on its own.
    screen.show();
    const Scene shown = scene.harness().scene();
    for (const char* part : {"inventoryBackground", "collectionProgress", "stats_bg", "findThisRecord", "label",
             "rareCover", "rareRecordLocked", "button_nextLevel"})
        EXPECT_TRUE(shown.find(part) && shown.find(part)->visible) << part;
}

TEST_F(ScreenInventoryTest, TheGadgetListsTheCollectionAndItsPowerButtonClosesIt)
{
    // One rock album owned twice; the computer must list it as the name followed by " (2)" and a
    // newline.
    scene.ownAlbum("rock", "Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA", 2);
    ScreenInventory& screen = scene.screen();
    screen.openComputer();
    ASSERT_NE(screen.getComputer(), nullptr);
    const Scene open = scene.harness().scene();
    EXPECT_NE(open.find("computer"), nullptr);
    EXPECT_NE(open.find("Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA (2)\n"), nullptr);

    const Sprite& power = *spritesNamed(scene.engine(), "button_computerPower").at(0);
    // Clicks the middle of the power button in screen coordinates.
    scene.harness().click(static_cast<int>(power.getX() + power.getWidth() / 2),
        static_cast<int>(power.getY() + static_cast<float>(power.getHeight()) / 2));
    EXPECT_EQ(scene.host.calls, std::vector<std::string>{"closeInventoryComputer"});
    // The computer pointer is cleared at once with the click, but its sprite is checked only after
    // the next pass.
    EXPECT_EQ(screen.getComputer(), nullptr);
    scene.harness().pass();
    EXPECT_TRUE(spritesNamed(scene.engine(), "computer").empty()) << "gone once its button is done";
    EXPECT_EQ(scene.harness().scene().find("Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA (2)\n"), nullptr);
}

// A look at the screen as a player sees it between levels.
TEST_F(ScreenInventoryTest, Screenshot)
{
    scene.ownRareRecords(5);
    scene.ownAlbum("rock", "Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA", 3);
    ScreenInventory& screen = scene.screen();
    screen.createRareRecordsDisplay();
    screen.showRecordToFind();
    screen.pickRecordToFind();
    scene.harness().pass();
    // The folder is created first so that savePng has a place to write.
    std::filesystem::create_directories(screenshotFolder());
    EXPECT_TRUE(savePng(screenshotFolder() / "inventory.png", scene.harness().frame())) << "for a person to look at";
    // The second shot shows the same screen with the computer open over it.
    screen.openComputer();
    scene.harness().pass();
    EXPECT_TRUE(savePng(screenshotFolder() / "inventory_computer.png", scene.harness().frame()));
}

}
