/*
 * Tests the main menu and the profile screens it opens, mostly through MenuTest helpers that write
 * profiles, start the application, click named controls and type. One group covers a returning
 * player's menu, with its buttons, keys and title music by style. Another covers a first start
 * with no profiles, where the name entry, its refusal messages and the style choice come up. A
 * third covers the profile list with selection, OK, Cancel, New and Delete, including what follows
 * the deletion of the current profile; the last covers profiles and inventories left on disk by
 * earlier runs, among them damaged files. Error dialog texts are captured into a list instead of
 * shown, and save files are read back to show what was written, deleted or left untouched.
 */
#include "engine/MusicStream.h"
#include "engine/ui/QuillDialogBox.h"
#include "platform/ErrorDialog.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "menus/MenuTesting.h"
#include "menus/ScreenCredits.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenNewProfile.h"
#include "menus/ScreenProfiles.h"
#include "menus/ScreenStyles.h"
#include "support/CaseName.h"

#include <functional>

namespace {

// The four main menu buttons; menuButtonsShown needs every one of them, and the first-start tests
// check that none shows.
const std::vector<std::string> menuCaptions = {"button_mainMenu_play", "button_mainMenu_linerNotes",
    "button_mainMenu_highScores", "button_mainMenu_quit"};

// The main menu of a returning player, Ann, who likes rock; Bob plays too.
class ScreenSplashTest : public MenuTest {
public:
    void SetUp() override
    {
        // Written before start() so the menu opens for the current profile with that style.
        writeProfiles({"Ann", "Bob"}, "rock");
        start();
    }

    bool menuButtonsShown()
    {
        for (const std::string& caption : menuCaptions) {
            if (!shows(caption))
                return false;
        }
        return true;
    }
};

TEST_F(ScreenSplashTest, ShowsTheMenuTheWelcomeStarsAndLightBars)
{
    EXPECT_EQ(current(), &mainMenu());
    EXPECT_TRUE(menuButtonsShown());
    EXPECT_TRUE(shows("Welcome, Ann!"));
    EXPECT_TRUE(shows("button_changeProfile"));
    // Exactly the sprites star1 to star6 are looked for.
    for (int star = 1; star <= 6; ++star)
        EXPECT_NE(harness.scene().find("star" + std::to_string(star)), nullptr) << star;
    bool lit = false;
    // The bars light in patterns and may be dark at any one moment, so up to 100 steps of 50 ms
    // are watched until any of the three shows.
    for (int frame = 0; frame < 100 && !lit; ++frame) {
        harness.advance(50);
        for (const char* bar : {"lightBar_yellow", "lightBar_blue", "lightBar_pink"})
            lit = lit || shows(bar);
    }
    EXPECT_TRUE(lit) << "the bars run their patterns";
    // Full white, every channel at its maximum, means the fade-in has finished.
    EXPECT_EQ(harness.scene().find("splash")->colour, 0xFFFFFFFFu) << "faded in";
}

TEST_F(ScreenSplashTest, TheCaptionsAreStackedBesideTheirLamps)
{
    // topmost picks the uppermost sprite with that name.
    const Sprite& play = topmost("button_mainMenu_play");
    const Sprite& notes = topmost("button_mainMenu_linerNotes");
    EXPECT_EQ(notes.getX(), play.getX());
    // The liner notes caption starts one pixel below the bottom edge of the play caption.
    EXPECT_EQ(notes.getY(), play.getY() + static_cast<float>(play.getHeight() + 1));
    EXPECT_GT(play.getX(), 0);
}

struct MenuButtonCase {
    std::string name;
    std::string control;
    // Run on the fixture after the click and a turn, so the checks can use its helpers.
    std::function<void(ScreenSplashTest&)> expect;
};
void PrintTo(const MenuButtonCase& button, std::ostream* out) { *out << button.name; }

class MenuButtonTest : public ScreenSplashTest, public ::testing::WithParamInterface<MenuButtonCase> {};

TEST_P(MenuButtonTest, DoesWhatItSays)
{
    clickOn(GetParam().control);
    // The extra turn lets the screen change take place.
    harness.turn();
    GetParam().expect(*this);
}

// Play, by its caption or by its lamp, opens the game screen; Liner Notes and High Scores open
// their screens and hide the menu; Quit asks for exit code 1; Change Profile opens the list and
// hides the menu buttons.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtonTest,
    ::testing::Values(
        MenuButtonCase{"Play", "button_mainMenu_play",
            [](ScreenSplashTest& test) {
                EXPECT_EQ(test.current(), test.deck().find<ScreenStandard>());
                EXPECT_FALSE(test.mainMenu().isShown());
                EXPECT_FALSE(test.shows("button_mainMenu_play"));
            }},
        MenuButtonCase{"PlayByItsLamp", "button_mainMenu_LED",
            [](ScreenSplashTest& test) { EXPECT_EQ(test.current(), test.deck().find<ScreenStandard>()); }},
        MenuButtonCase{"LinerNotes", "button_mainMenu_linerNotes",
            [](ScreenSplashTest& test) {
                EXPECT_EQ(test.current(), test.deck().find<ScreenCredits>());
                EXPECT_FALSE(test.mainMenu().isShown());
                EXPECT_FALSE(test.shows("button_mainMenu_play"));
            }},
        MenuButtonCase{"HighScores", "button_mainMenu_highScores",
            [](ScreenSplashTest& test) {
                EXPECT_EQ(test.current(), test.deck().find<ScreenHighScores>());
                EXPECT_TRUE(test.shows("highScoresBackground"));
                EXPECT_FALSE(test.mainMenu().isShown());
            }},
        MenuButtonCase{"Quit", "button_mainMenu_quit",
            [](ScreenSplashTest& test) { EXPECT_EQ(test.harness.exitCodes(), std::vector<int>{1}); }},
        MenuButtonCase{"ChangeProfile", "button_changeProfile",
            [](ScreenSplashTest& test) {
                ASSERT_NE(test.mainMenu().getProfiles(), nullptr);
                EXPECT_TRUE(test.shows("title_changeProfile"));
                EXPECT_FALSE(test.menuButtonsShown());
            }}),
    CaseName());

TEST_F(ScreenSplashTest, APressReleasedBesideTheButtonDoesNothing)
{
    const Sprite& play = topmost("button_mainMenu_play");
    // Press five pixels inside the play caption, then release at (600, 20), far from it.
    harness.moveMouse(static_cast<int>(play.getX()) + 5, static_cast<int>(play.getY()) + 5);
    harness.pressMouse();
    harness.turn();
    harness.moveMouse(600, 20);
    harness.releaseMouse();
    harness.turn();
    harness.moveMouse(static_cast<int>(play.getX()) + 5, static_cast<int>(play.getY()) + 5);
    // Then a press and release with mouse button 1 over the caption; neither gesture starts a
    // game.
    harness.pressMouse(1);
    harness.releaseMouse(1);
    harness.advance(100);
    EXPECT_FALSE(played());
}

struct KeyCase {
    std::string name;
    std::string cheatKeys;
    std::string typed;
    bool plays;
    bool quits;
};
void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

// Not built on MenuTest: cheat_keys must be set when the harness is made.
class ScreenSplashKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScreenSplashKeyTest, SpacePlaysQQuitsWithTheDeveloperKeys)
{
    ApplicationHarness harness{{"cheat_keys", GetParam().cheatKeys}, {"enable_logging", "1"}};
    Profiles profiles;
    profiles.add("Ann");
    profiles.setCurrentName("Ann");
    DebugLog log{"unused.txt"};
    // The profile is saved straight through SaveStore; its DebugLog file is only needed to
    // construct the store.
    SaveStore(harness.saveFolder(), log).saveProfiles(profiles);
    harness.start();
    // 100 ms lets the menu come up before the keys arrive.
    harness.advance(100);
    harness.typeText(GetParam().typed);
    harness.turn();
    harness.turn();
    // A game counts as started once a ScreenStandard is on the deck.
    const bool played = harness.application().getScreenDeck().find<ScreenStandard>() != nullptr;
    EXPECT_EQ(played, GetParam().plays);
    EXPECT_EQ(harness.exitCodes().size(), GetParam().quits ? 1u : 0u);
}

// Space plays whatever cheat_keys says; Q in either letter case quits only with cheat_keys "1";
// any other letter does nothing.
INSTANTIATE_TEST_SUITE_P(Keys, ScreenSplashKeyTest,
    ::testing::Values(KeyCase{"Space", "0", " ", true, false}, KeyCase{"CapitalQ", "1", "Q", false, true},
        KeyCase{"SmallQ", "1", "q", false, true}, KeyCase{"QWithoutDeveloperKeys", "0", "Q", false, false},
        KeyCase{"OtherLetter", "1", "p", false, false}),
    CaseName());

TEST_F(ScreenSplashTest, SpacePlaysAlsoWhileTheProfileListIsOpen)
{
    // The profile list is open over the menu when space is typed.
    clickOn("button_changeProfile");
    type(" ");
    EXPECT_TRUE(played());
}

struct MusicCase {
    std::string name;
    std::string style;
    std::vector<std::string> files;
};
void PrintTo(const MusicCase& music, std::ostream* out) { *out << music.name; }

class TitleMusicTest : public MenuTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(TitleMusicTest, PlaysTheMusicOfTheProfilesStyle)
{
    writeProfiles({"Ann"}, GetParam().style);
    start();
    const MusicStream* music = mainMenu().getTitleMusic();
    // An empty file list means no music is expected; fadeOutTitleMusic is still called, so that
    // path runs with nothing playing.
    if (GetParam().files.empty()) {
        EXPECT_EQ(music, nullptr);
        mainMenu().fadeOutTitleMusic();
        return;
    }
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    const std::vector<std::string>& files = GetParam().files;
    EXPECT_NE(std::find(files.begin(), files.end(), music->getFileName()), files.end()) << music->getFileName();
}

// The title music of every genre; for the mixed and random styles the test only checks that the
// file played is one of these.
const std::vector<std::string> everyGenresMusic = {"data\\music\\rock.ogg", "data\\music\\jazz.ogg",
    "data\\music\\disco.ogg", "data\\music\\hiphop.ogg", "data\\music\\country.ogg", "data\\music\\reggae.ogg",
    "data\\music\\techno.ogg", "data\\music\\classical.ogg"};

// An empty style, or one the game does not know, gives no title music.
INSTANTIATE_TEST_SUITE_P(Styles, TitleMusicTest,
    ::testing::Values(MusicCase{"Rock", "rock", {"data\\music\\rock.ogg"}},
        MusicCase{"HipHop", "hiphop", {"data\\music\\hiphop.ogg"}}, MusicCase{"None", "", {}},
        MusicCase{"ILoveItAll", "i love it all!", everyGenresMusic}, MusicCase{"Random", "random", everyGenresMusic},
        MusicCase{"UnknownFromADamagedSave", "polka", {}}),
    CaseName());

// The first start: nobody has played yet.
class FirstStartTest : public MenuTest {
protected:
    // Starts without writing any profile first.
    void SetUp() override { start(); }

    std::string typedName()
    {
        ScreenNewProfile* entry = mainMenu().getNewProfile();
        // "(closed)" keeps a closed entry apart from an empty name.
        return entry ? entry->getName() : "(closed)";
    }
};

TEST_F(FirstStartTest, TheNameEntryOpensOverTheHiddenMenu)
{
    ASSERT_NE(mainMenu().getNewProfile(), nullptr);
    EXPECT_TRUE(shows("title_newProfile"));
    EXPECT_TRUE(shows("What's your name?"));
    for (const std::string& caption : menuCaptions)
        EXPECT_FALSE(shows(caption)) << caption;
    EXPECT_TRUE(shows("button_changeProfile"));
    // The menu's lamp is hidden under the entry; clicking it starts no game.
    clickOn("button_mainMenu_LED", false);
    EXPECT_FALSE(played());
}

TEST_F(FirstStartTest, CancelOpensTheNameEntryAgain)
{
    type("Ann");
    // Cancel opens a fresh, empty entry in place of the one closed, and no profile is saved.
    clickOn("button_profiles_cancel");
    ASSERT_NE(mainMenu().getNewProfile(), nullptr);
    EXPECT_EQ(typedName(), "") << "a new entry";
    EXPECT_TRUE(shows("title_newProfile"));
    EXPECT_TRUE(savedProfiles().getNames().empty());
}

TEST_F(FirstStartTest, SpaceAndQAreTypedIntoTheName)
{
    // In the name entry, space and Q are characters of the name, not the play and quit keys.
    type("Q q");
    EXPECT_EQ(typedName(), "Q q");
    EXPECT_FALSE(played());
    EXPECT_TRUE(harness.exitCodes().empty());
}

struct NameCase {
    std::string name;
    std::string typed;
    std::string kept;
};
void PrintTo(const NameCase& name, std::ostream* out) { *out << name.name; }

class NameEntryTest : public FirstStartTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEntryTest, KeepsLettersDigitsAndSpacesUpToThirtyTwo)
{
    type(GetParam().typed);
    EXPECT_EQ(typedName(), GetParam().kept);
    key("Backspace");
    // Backspace takes off the last character kept; an empty name stays empty.
    EXPECT_EQ(typedName(), GetParam().kept.substr(0, GetParam().kept.empty() ? 0 : GetParam().kept.size() - 1));
}

// Everything but letters, digits and spaces is dropped: "Jo-e.!/\\:*?" keeps "Joe", and the two
// escaped bytes after "Ren" go; forty x's are cut to maxNameLength.
INSTANTIATE_TEST_SUITE_P(Names, NameEntryTest,
    ::testing::Values(NameCase{"Plain", "Ann Lee 2", "Ann Lee 2"}, NameCase{"Punctuation", "Jo-e.!/\\:*?", "Joe"},
        NameCase{"Accented", "Ren\xc3\xa9", "Ren"},
        NameCase{"TooLong", std::string(40, 'x'), std::string(ScreenNewProfile::maxNameLength, 'x')},
        NameCase{"Empty", "", ""}),
    CaseName());

TEST_F(FirstStartTest, AnEmptyNameIsRefusedWithAMessage)
{
    // Return with no name opens a message dialog over the entry.
    key("Return");
    ASSERT_NE(mainMenu().getOpenDialog(), nullptr);
    EXPECT_TRUE(shows("Please enter a name."));
    // While the message is open, the keys and clicks go to it, not to the entry or to its Cancel.
    type("Ann");
    EXPECT_EQ(typedName(), "") << "the message takes the keys";
    clickOn("button_profiles_cancel");
    EXPECT_NE(mainMenu().getOpenDialog(), nullptr) << "and the clicks";
    clickOn("button_messageBox_ok");
    EXPECT_EQ(mainMenu().getOpenDialog(), nullptr);
    EXPECT_FALSE(shows("Please enter a name."));
    EXPECT_TRUE(shows("title_newProfile")) << "the entry stays";
    EXPECT_TRUE(savedProfiles().getNames().empty());
}

TEST_F(FirstStartTest, EnterClosesTheMessageToo)
{
    key("Return");
    // The second Return closes the message, and typing reaches the entry again.
    key("Return");
    EXPECT_EQ(mainMenu().getOpenDialog(), nullptr);
    type("Ann");
    EXPECT_EQ(typedName(), "Ann");
}

struct BlankNameCase {
    std::string name;
    std::string typed;
};
void PrintTo(const BlankNameCase& blank, std::ostream* out) { *out << blank.name; }

class BlankNameTest : public FirstStartTest, public ::testing::WithParamInterface<BlankNameCase> {};

TEST_P(BlankNameTest, IsRefusedAsAnEmptyOneIs)
{
    type(GetParam().typed);
    key("Return");
    EXPECT_TRUE(shows("Please enter a name."));
    EXPECT_TRUE(savedProfiles().getNames().empty());
    clickOn("button_messageBox_ok");
    EXPECT_TRUE(shows("title_newProfile")) << "the entry stays";
}

// Names made only of spaces are refused like an empty one.
INSTANTIATE_TEST_SUITE_P(Names, BlankNameTest,
    ::testing::Values(BlankNameCase{"OneSpace", " "}, BlankNameCase{"Spaces", "    "}), CaseName());

TEST_F(FirstStartTest, ANamesSpacesStayAsTyped)
{
    // Leading, trailing and doubled spaces are kept as typed.
    type(" Ann  Lee ");
    key("Return");
    EXPECT_EQ(savedProfiles().getNames(), std::vector<std::string>{" Ann  Lee "});
}

// The window mode chosen before there was any profile is the first
// profile's; without a profile no inventory file is written.
TEST_F(FirstStartTest, NothingIsSavedWithoutAProfile)
{
    type("Ann");
    // The window is switched before any profile exists.
    harness.pressKey("Return", platform::EventInjector::Alt);
    harness.turn();
    ASSERT_FALSE(harness.application().getWindow()->isFullScreen());
    // The first Return makes the profile; the second accepts the style shown.
    key("Return");
    key("Return");
    ASSERT_EQ(harness.application().getCurrentProfileName(), "Ann");
    // No inventory file is written with nothing before the underscore; the window choice goes into
    // the new profile's inventory instead.
    EXPECT_FALSE(harness.saveFileExists("_inventory.sav"));
    EXPECT_TRUE(savedInventory("Ann").windowed);
    EXPECT_FALSE(harness.application().getWindow()->isFullScreen());
}

TEST_F(FirstStartTest, ANameMakesTheProfileThenTheStyleIsAsked)
{
    type("Ann");
    // Return makes the profile current and saves it at once, then the style screen opens; title
    // music waits for a style.
    key("Return");
    EXPECT_EQ(mainMenu().getNewProfile(), nullptr);
    ASSERT_NE(mainMenu().getStyles(), nullptr);
    EXPECT_TRUE(shows("title_pickAStyle"));
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Ann");
    EXPECT_EQ(savedProfiles().getNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(savedProfiles().currentName(), "Ann");
    EXPECT_TRUE(shows("Welcome, Ann!"));
    EXPECT_EQ(mainMenu().getTitleMusic(), nullptr) << "no style yet";

    // OK on the style screen keeps the default style, starts its music and shows the menu.
    clickOn("button_profiles_ok");
    EXPECT_EQ(mainMenu().getStyles(), nullptr);
    EXPECT_EQ(savedInventory("Ann").musicStyle, "i love it all!");
    ASSERT_NE(mainMenu().getTitleMusic(), nullptr);
    EXPECT_TRUE(mainMenu().getTitleMusic()->isPlaying());
    for (const std::string& caption : menuCaptions)
        EXPECT_TRUE(shows(caption)) << caption;
}

struct StyleCase {
    std::string name;
    std::vector<std::string> clicked;
    std::string stored;
};
void PrintTo(const StyleCase& style, std::ostream* out) { *out << style.name; }

class StyleChoiceTest : public FirstStartTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleChoiceTest, TheLastStyleClickedIsStored)
{
    type("Ann");
    key("Return");
    // Clicks the style labels in order; the last one clicked must be the only radio button drawn
    // at frame 2.
    for (const std::string& style : GetParam().clicked)
        clickOnChoice(style);
    int selected = 0;
    for (const auto& drawable : harness.engine().getSprites()) {
        const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
        if (sprite && sprite->getName() == "radioButton" && sprite->getFrame() == 2)
            ++selected;
    }
    EXPECT_EQ(selected, 1) << "exactly one looks chosen";
    key("Return");
    EXPECT_EQ(savedInventory("Ann").musicStyle, GetParam().stored);
}

// The label "hip-hop" is stored as "hiphop"; with no click the default "i love it all!" is stored.
INSTANTIATE_TEST_SUITE_P(Styles, StyleChoiceTest,
    ::testing::Values(StyleCase{"Untouched", {}, "i love it all!"}, StyleCase{"Jazz", {"jazz"}, "jazz"},
        StyleCase{"HipHopIsTheGenresName", {"hip-hop"}, "hiphop"},
        StyleCase{"SecondClickWins", {"rock", "techno"}, "techno"}),
    CaseName());

TEST_F(FirstStartTest, TheStylesLieInThreeColumnsOfThree)
{
    type("Ann");
    key("Return");
    const Scene scene = harness.scene();
    // rock, jazz and country share the first column, and rock and hip-hop the top row; "i love it
    // all!" sits on country's row, below jazz.
    EXPECT_EQ(scene.find("rock")->x, scene.find("jazz")->x);
    EXPECT_EQ(scene.find("rock")->x, scene.find("country")->x);
    EXPECT_EQ(scene.find("hip-hop")->y, scene.find("rock")->y);
    EXPECT_GT(scene.find("hip-hop")->x, scene.find("rock")->x);
    EXPECT_EQ(scene.find("i love it all!")->y, scene.find("country")->y);
    EXPECT_GT(scene.find("country")->y, scene.find("jazz")->y);
}

TEST_F(FirstStartTest, ReleasingBesideTheStylesChangesNothing)
{
    type("Ann");
    key("Return");
    const Scene scene = harness.scene();
    const SceneEntry* jazz = scene.find("jazz");
    ASSERT_NE(jazz, nullptr);
    const int x = static_cast<int>(jazz->x);
    const int y = static_cast<int>(jazz->y);
    // Pressed 20 pixels left of the jazz label and released far away, so no style is chosen and
    // the default is stored.
    harness.moveMouse(x - 20, y + 8);
    harness.pressMouse();
    harness.turn();
    harness.moveMouse(x + 300, y + 300);
    harness.releaseMouse();
    harness.turn();
    key("Return");
    EXPECT_EQ(savedInventory("Ann").musicStyle, "i love it all!");
}

// Profiles on disk: Ann (current), Bob and Cy.
class ProfileListTest : public MenuTest {
public:
    void SetUp() override
    {
        writeProfiles({"Ann", "Bob", "Cy"}, "jazz");
        start();
        // Every test here starts with the list open over the menu.
        clickOn("button_changeProfile");
    }

    // Only valid while the list is open; getProfiles gives null once it has closed.
    ScreenProfiles& list() { return *mainMenu().getProfiles(); }

    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        Listbox& box = list().getList();
        for (int i = 0; i < box.itemCount(); ++i)
            names.push_back(box.getItemText(i));
        return names;
    }

    // Cancel is left out because it hides after the current profile is deleted.
    bool listButtonsShown()
    {
        return shows("button_profiles_new") && shows("button_profiles_delete") && shows("button_profiles_ok");
    }
};

TEST_F(ProfileListTest, OpensWithTheCurrentProfileSelected)
{
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(list().selectedName(), "Ann");
    EXPECT_TRUE(shows("listboxHighlight"));
}

TEST(ProfileListOpeningTest, OpensWithNothingSelectedWhenTheCurrentNameIsNotListed)
{
    ApplicationHarness harness{{"enable_logging", "1"}};
    Profiles profiles;
    profiles.add("Ann");
    profiles.add("Bob");
    // The current name is one the list does not hold.
    profiles.setCurrentName("Zed");
    DebugLog log{"unused.txt"};
    SaveStore(harness.saveFolder(), log).saveProfiles(profiles);
    harness.start();
    harness.advance(600);
    ScreenSplash& menu = harness.application().getScreenDeck().get<ScreenSplash>();
    // Opened directly, without a click on Change Profile.
    menu.openProfiles();
    EXPECT_EQ(menu.getProfiles()->selectedName(), "");
}

struct ListButtonCase {
    std::string name;
    std::string control;
    std::function<void(ProfileListTest&)> expect;
};
void PrintTo(const ListButtonCase& button, std::ostream* out) { *out << button.name; }

class ProfileListButtonTest : public ProfileListTest, public ::testing::WithParamInterface<ListButtonCase> {};

TEST_P(ProfileListButtonTest, DoesWhatItSays)
{
    // Bob is selected before each button, so OK and Delete act on him rather than on the current
    // profile.
    clickOnItem("Bob");
    clickOn(GetParam().control);
    GetParam().expect(*this);
}

// OK makes Bob current on screen and on disk; Cancel keeps Ann; New opens the name entry over the
// list and hides the list's buttons; Delete only asks, and all three profiles stay saved.
INSTANTIATE_TEST_SUITE_P(Buttons, ProfileListButtonTest,
    ::testing::Values(
        ListButtonCase{"OkChoosesTheSelectedProfile", "button_profiles_ok",
            [](ProfileListTest& test) {
                EXPECT_EQ(test.mainMenu().getProfiles(), nullptr);
                EXPECT_EQ(test.harness.application().getCurrentProfileName(), "Bob");
                EXPECT_EQ(test.savedProfiles().currentName(), "Bob");
                EXPECT_TRUE(test.shows("Welcome, Bob!"));
                EXPECT_TRUE(test.shows("button_mainMenu_play"));
            }},
        ListButtonCase{"CancelKeepsTheProfile", "button_profiles_cancel",
            [](ProfileListTest& test) {
                EXPECT_EQ(test.mainMenu().getProfiles(), nullptr);
                EXPECT_EQ(test.harness.application().getCurrentProfileName(), "Ann");
                EXPECT_TRUE(test.shows("Welcome, Ann!"));
                EXPECT_TRUE(test.shows("button_mainMenu_play"));
            }},
        ListButtonCase{"NewOpensTheNameEntryOverTheList", "button_profiles_new",
            [](ProfileListTest& test) {
                EXPECT_NE(test.mainMenu().getNewProfile(), nullptr);
                EXPECT_NE(test.mainMenu().getProfiles(), nullptr);
                EXPECT_FALSE(test.listButtonsShown());
            }},
        ListButtonCase{"DeleteAsksFirst", "button_profiles_delete",
            [](ProfileListTest& test) {
                EXPECT_TRUE(test.shows("Take Bob off the list of players?"));
                EXPECT_FALSE(test.listButtonsShown());
                EXPECT_EQ(test.savedProfiles().getNames().size(), 3u);
            }}),
    CaseName());

TEST_F(ProfileListTest, TheMenuUnderTheListTakesNoClick)
{
    // A second click on Change Profile while the list is open leaves that one list.
    clickOn("button_changeProfile");
    // The lamp under the list takes no click.
    clickOn("button_mainMenu_LED", false);
    EXPECT_FALSE(played());
    EXPECT_EQ(mainMenu().getProfiles()->selectedName(), "Ann") << "one list, still open";
}

TEST_F(ProfileListTest, DeletingAnotherProfileRemovesItAtOnce)
{
    clickOnItem("Bob");
    clickOn("button_profiles_delete");
    // Yes removes Bob from the list and from the saved profiles at once; Cy, who came after him,
    // becomes selected.
    clickOn("button_yesNoBox_yes");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(savedProfiles().getNames(), (std::vector<std::string>{"Ann", "Cy"}));
    EXPECT_EQ(list().selectedName(), "Cy") << "the next one moves up";
    EXPECT_TRUE(listButtonsShown());
    EXPECT_TRUE(shows("button_profiles_cancel"));
    EXPECT_EQ(mainMenu().getOpenDialog(), nullptr);

    // Cancel does not bring a deleted profile back.
    clickOn("button_profiles_cancel");
    EXPECT_EQ(savedProfiles().getNames(), (std::vector<std::string>{"Ann", "Cy"})) << "cancel undoes nothing";
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Ann");
}

struct AnswerCase {
    std::string name;
    std::function<void(ProfileListTest&)> answer;
};
void PrintTo(const AnswerCase& answer, std::ostream* out) { *out << answer.name; }

class DeleteAnswerTest : public ProfileListTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DeleteAnswerTest, NoKeepsTheProfile)
{
    clickOnItem("Bob");
    clickOn("button_profiles_delete");
    GetParam().answer(*this);
    EXPECT_EQ(mainMenu().getOpenDialog(), nullptr);
    EXPECT_FALSE(shows("Take Bob off the list of players?"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(savedProfiles().getNames().size(), 3u);
    EXPECT_TRUE(listButtonsShown());
}

// Answering No and pressing Escape both leave all three profiles.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteAnswerTest,
    ::testing::Values(AnswerCase{"No", [](ProfileListTest& test) { test.clickOn("button_yesNoBox_no"); }},
        AnswerCase{"Escape", [](ProfileListTest& test) { test.key("Escape"); }}),
    CaseName());

TEST_F(ProfileListTest, DeletingTheCurrentProfileLeavesOnlyOkAndNew)
{
    // With nothing clicked, the current profile is the selected one, so Ann is deleted.
    clickOn("button_profiles_delete");
    clickOn("button_yesNoBox_yes");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Bob", "Cy"}));
    // Without Cancel the list is left through OK; the application keeps the old name until OK
    // picks another.
    EXPECT_FALSE(shows("button_profiles_cancel"));
    EXPECT_TRUE(shows("button_profiles_ok"));
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Ann") << "until another is chosen";
    // Space starts no game for the deleted profile.
    type(" ");
    EXPECT_FALSE(played()) << "no game for the deleted profile";

    // After the delete, Bob is the one selected, so OK makes him current.
    clickOn("button_profiles_ok");
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Bob");
    EXPECT_EQ(savedProfiles().getNames(), (std::vector<std::string>{"Bob", "Cy"}));
}

// Whatever opens over the list and closes again, the deleted current
// profile cannot be kept by cancelling.
TEST_F(ProfileListTest, AfterTheCurrentProfileIsDeletedCancelStaysAway)
{
    clickOn("button_profiles_delete");
    clickOn("button_yesNoBox_yes");

    // Neither closing the name entry nor answering No in the delete box brings Cancel back.
    clickOn("button_profiles_new");
    clickOn("button_profiles_cancel");
    EXPECT_EQ(mainMenu().getNewProfile(), nullptr) << "the name entry's cancel closed it";
    EXPECT_TRUE(listButtonsShown());
    EXPECT_FALSE(shows("button_profiles_cancel")) << "after the name entry";

    clickOnItem("Cy");
    clickOn("button_profiles_delete");
    clickOn("button_yesNoBox_no");
    EXPECT_FALSE(shows("button_profiles_cancel")) << "after the delete box";

    clickOn("button_profiles_ok");
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Cy");
    EXPECT_EQ(savedProfiles().currentName(), "Cy");
}

TEST_F(ProfileListTest, AfterTheLastProfileIsDeletedOkAsksForAName)
{
    // Three deletes of the selected profile empty the list.
    for (int i = 0; i < 3; ++i) {
        clickOn("button_profiles_delete");
        clickOn("button_yesNoBox_yes");
    }
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(shows("listboxHighlight"));
    // Delete with nothing selected only shows a message.
    clickOn("button_profiles_delete");
    EXPECT_TRUE(shows("Pick a name from the list first, then press Delete."));
    clickOn("button_messageBox_ok");
    // OK on an empty list closes it and opens the name entry, with no current profile.
    clickOn("button_profiles_ok");
    EXPECT_EQ(mainMenu().getProfiles(), nullptr);
    EXPECT_NE(mainMenu().getNewProfile(), nullptr);
    EXPECT_EQ(harness.application().getCurrentProfileName(), "");
    EXPECT_TRUE(savedProfiles().getNames().empty());
}

TEST_F(ProfileListTest, ANewProfileJoinsTheListAndBecomesCurrentWithItsStyle)
{
    clickOn("button_profiles_new");
    type("Dee");
    // The profile joins the list and is selected, but is not chosen until its style is picked.
    key("Return");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ann", "Bob", "Cy", "Dee"}));
    EXPECT_EQ(list().selectedName(), "Dee");
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Ann") << "chosen with the style";
    clickOnChoice("disco");
    // OK on the style screen makes Dee current with disco and starts its music; the other
    // profiles' styles stay as they were, and the list stays open.
    clickOn("button_profiles_ok");
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Dee");
    EXPECT_EQ(savedInventory("Dee").musicStyle, "disco");
    EXPECT_EQ(savedInventory("Ann").musicStyle, "jazz");
    EXPECT_EQ(mainMenu().getTitleMusic()->getFileName(), "data\\music\\disco.ogg");
    EXPECT_TRUE(listButtonsShown());
    EXPECT_NE(mainMenu().getProfiles(), nullptr) << "the list stays open";
}

// The style chosen, the new profile is current: cancelling the list keeps
// it, and the welcome line names it.
TEST_F(ProfileListTest, ANewProfileStaysCurrentWhenTheListIsCancelled)
{
    clickOn("button_profiles_new");
    type("Dee");
    key("Return");
    clickOnChoice("disco");
    clickOn("button_profiles_ok");
    // Cancelling the list after that keeps Dee, who was already made current by the style choice.
    clickOn("button_profiles_cancel");
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Dee");
    EXPECT_TRUE(shows("Welcome, Dee!"));
    EXPECT_FALSE(shows("Welcome, Ann!"));
}

TEST_F(ProfileListTest, ATakenNameIsRefused)
{
    clickOn("button_profiles_new");
    type("Bob");
    key("Return");
    // A name already listed is refused; the entry keeps it for editing, and no style screen opens.
    EXPECT_TRUE(shows("Sorry, the name 'Bob' is already in use."));
    clickOn("button_messageBox_ok");
    EXPECT_EQ(mainMenu().getNewProfile()->getName(), "Bob") << "the entry stays to be changed";
    EXPECT_EQ(savedProfiles().getNames().size(), 3u);
    EXPECT_EQ(mainMenu().getStyles(), nullptr);
}

TEST_F(ProfileListTest, NamesDifferingInCaseAreDifferentProfiles)
{
    clickOn("button_profiles_new");
    type("bob");
    key("Return");
    // "Bob" does not take the name "bob"; it joins the end of the list.
    EXPECT_EQ(listed().back(), "bob");
}

TEST_F(ProfileListTest, CancellingTheNameEntryGivesTheListItsButtonsBack)
{
    clickOn("button_profiles_new");
    // Cancelling the entry over the list closes only the entry and brings back the list's buttons,
    // Cancel included.
    clickOn("button_profiles_cancel");
    EXPECT_EQ(mainMenu().getNewProfile(), nullptr);
    EXPECT_TRUE(listButtonsShown());
    EXPECT_TRUE(shows("button_profiles_cancel"));
}

TEST_F(ProfileListTest, TheListsButtonsMoveTheSelection)
{
    // Down twice from Ann selects Cy; up once goes back to Bob.
    clickOn("button_listbox_down");
    clickOn("button_listbox_down");
    EXPECT_EQ(list().selectedName(), "Cy");
    clickOn("button_listbox_up");
    EXPECT_EQ(list().selectedName(), "Bob");
}

// Deleted with the list still open, the window then closed: the files say
// nothing of Ann any more, so no later start can bring her back.
TEST_F(ProfileListTest, ADeletedCurrentProfileLeavesNothingBehind)
{
    ASSERT_TRUE(harness.saveFileExists("Ann_inventory.sav"));
    clickOn("button_profiles_delete");
    clickOn("button_yesNoBox_yes");
    // Alt+Return and a turn follow the delete; by then the profiles file has no current name and
    // Ann's inventory file is gone, while the application still holds her name.
    harness.pressKey("Return", platform::EventInjector::Alt);
    harness.turn();
    EXPECT_EQ(savedProfiles().getNames(), (std::vector<std::string>{"Bob", "Cy"}));
    EXPECT_EQ(savedProfiles().currentName(), "");
    EXPECT_FALSE(harness.saveFileExists("Ann_inventory.sav"));
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Ann") << "until another is chosen";
}

// The profiles and inventories that earlier runs left, and what the next
// start makes of them.
class ProfilesOnDiskTest : public MenuTest {
public:
    void SetUp() override
    {
        // Error dialog texts are collected in boxes rather than shown; TearDown stops the catching
        // before MenuTest's own teardown.
        platform::ErrorDialog::catchTexts([this](const std::string& text) { boxes.push_back(text); });
    }

    void TearDown() override
    {
        platform::ErrorDialog::catchTexts(nullptr);
        MenuTest::TearDown();
    }

    // A player's inventory well into the game, with settings of its own.
    static Inventory wellPlayed()
    {
        Inventory inventory;
        // 42 covers give a collected count of 42, which later tests read back; the other values
        // differ from a new profile's defaults.
        for (int record = 0; record < 42; ++record)
            inventory.addCover("rock: Artist - Album - B" + std::to_string(record), false);
        inventory.flags["playedBefore"] = true;
        inventory.musicStyle = "rock";
        inventory.setCustomListId("ANNSLIST");
        inventory.musicVolume = 30;
        inventory.soundVolume = 20;
        inventory.soundsMuted = true;
        inventory.windowed = true;
        return inventory;
    }

    void writeInventory(const std::string& name, const Inventory& inventory)
    {
        // The DebugLog file is only needed to build the SaveStore.
        DebugLog log{"unused.txt"};
        SaveStore(harness.saveFolder(), log).saveInventory(inventory, name);
    }

    ScreenProfiles* list() { return mainMenu().getProfiles(); }

    // A new profile made from the list, with the style shown.
    void makeProfile(const std::string& name)
    {
        clickOn("button_profiles_new");
        type(name);
        key("Return");
        // The second Return accepts the style shown, then the list's OK makes the profile current.
        key("Return");
        clickOn("button_profiles_ok");
        ASSERT_EQ(harness.application().getCurrentProfileName(), name);
    }

    std::vector<std::string> boxes;
};

TEST_F(ProfilesOnDiskTest, ANewProfileStartsFromTheDefaults)
{
    writeProfiles({"Ann"});
    writeInventory("Ann", wellPlayed());
    start();
    // Ann's inventory asks for a window, which the start applies.
    ASSERT_FALSE(harness.application().getWindow()->isFullScreen()) << "Ann plays in a window";
    clickOn("button_changeProfile");
    makeProfile("Bob");

    const Inventory bob = savedInventory("Bob");
    EXPECT_EQ(bob.getCustomListId(), "") << "Ann's list is not fetched for Bob";
    // Bob gets 70 and 70, unmuted sound and full screen, none of Ann's values; choosing him
    // switches the game back to full screen.
    EXPECT_EQ(bob.musicVolume, 70);
    EXPECT_EQ(bob.soundVolume, 70);
    EXPECT_FALSE(bob.soundsMuted);
    EXPECT_FALSE(bob.windowed);
    EXPECT_EQ(bob.musicStyle, "i love it all!") << "the style he chose";
    EXPECT_EQ(AudioManager::instance().musicVolume, 70) << "heard at once";
    EXPECT_TRUE(harness.application().getWindow()->isFullScreen());
    EXPECT_EQ(savedInventory("Ann").getCustomListId(), "ANNSLIST");
}

struct NameTakenOverCase {
    std::string name;
    // Bob is deleted in this run; otherwise his file was left by an older
    // version that deleted him.
    bool deletedNow;
};
void PrintTo(const NameTakenOverCase& taken, std::ostream* out) { *out << taken.name; }

class NameTakenOverTest : public ProfilesOnDiskTest, public ::testing::WithParamInterface<NameTakenOverCase> {};

TEST_P(NameTakenOverTest, ANewProfileUnderADeletedOnesNameStartsNew)
{
    // Bob is listed only when he is deleted in this run; otherwise only his inventory file is on
    // disk.
    writeProfiles(GetParam().deletedNow ? std::vector<std::string>{"Ann", "Bob"} : std::vector<std::string>{"Ann"});
    writeInventory("Bob", wellPlayed());
    start();
    clickOn("button_changeProfile");
    if (GetParam().deletedNow) {
        clickOnItem("Bob");
        clickOn("button_profiles_delete");
        clickOn("button_yesNoBox_yes");
        EXPECT_FALSE(harness.saveFileExists("Bob_inventory.sav")) << "it went with the profile";
    }
    makeProfile("Bob");
    // Both the inventory in memory and the saved one start empty, with none of the 42 covers or
    // the flags carried over.
    const Inventory& bob = *harness.application().getInventory();
    EXPECT_EQ(bob.collectedCount, 0);
    EXPECT_TRUE(bob.albumCounts.empty());
    EXPECT_FALSE(bob.flags.count("playedBefore"));
    EXPECT_EQ(savedInventory("Bob").collectedCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, NameTakenOverTest,
    ::testing::Values(NameTakenOverCase{"DeletedInThisRun", true}, NameTakenOverCase{"LeftByAnOlderVersion", false}),
    CaseName());

// "bob" is another player than "Bob": made, played and deleted, he never
// reads, writes or deletes Bob's collection.
TEST_F(ProfilesOnDiskTest, ANameDifferingOnlyInCaseKeepsItsOwnFile)
{
    writeProfiles({"Ann", "Bob"});
    writeInventory("Bob", wellPlayed());
    start();
    clickOn("button_changeProfile");
    // "bob" starts with nothing collected and gets a file of his own beside Bob's.
    makeProfile("bob");
    EXPECT_EQ(harness.application().getInventory()->collectedCount, 0);
    EXPECT_TRUE(harness.saveFileExists("bob_inventory.sav"));

    clickOn("button_changeProfile");
    clickOnItem("bob");
    clickOn("button_profiles_delete");
    // Deleting "bob" deletes only his file; Bob's file keeps its 42 covers.
    clickOn("button_yesNoBox_yes");
    EXPECT_FALSE(harness.saveFileExists("bob_inventory.sav"));
    ASSERT_TRUE(harness.saveFileExists("Bob_inventory.sav"));
    EXPECT_EQ(savedInventory("Bob").collectedCount, 42);
}

// Contents that fail to load as an inventory.
const std::string damaged = "22 serialization::archive 18 0 1 0 0 70";
const std::string inventoryError = "Unable to load inventory save file. The file may be locked or corrupted: ";

// A damaged inventory is told with its place; the player stays with the
// profile he had, picks another, and the file is never written over.
TEST_F(ProfilesOnDiskTest, PickingAProfileWhoseInventoryIsDamagedKeepsThePlayerWhereHeWas)
{
    writeProfiles({"Ann", "Bob", "Cy"});
    harness.writeSaveFile("Bob_inventory.sav", damaged);
    start();
    clickOn("button_changeProfile");
    clickOnItem("Bob");
    // Choosing Bob reads his damaged inventory.
    clickOn("button_profiles_ok");

    ASSERT_EQ(boxes.size(), 1u);
    // rfind at position 0 tests that the text starts with the message; the part after the last
    // newline is the file's full path.
    EXPECT_EQ(boxes[0].rfind(inventoryError, 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[0].substr(boxes[0].rfind('\n') + 1), harness.saveFolder() + "Bob_inventory.sav");
    EXPECT_TRUE(harness.exitCodes().empty());
    // The player stays with Ann, both in the application and on disk, and the list stays open.
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Ann");
    EXPECT_EQ(savedProfiles().currentName(), "Ann");
    ASSERT_NE(list(), nullptr) << "the list stays open";

    clickOnItem("Cy");
    clickOn("button_profiles_ok");
    EXPECT_EQ(harness.application().getCurrentProfileName(), "Cy");
    EXPECT_TRUE(shows("Welcome, Cy!"));
    // A later choice works; Bob's file keeps its damaged bytes, and no second message appears.
    EXPECT_EQ(harness.readSaveFile("Bob_inventory.sav"), damaged);
    EXPECT_EQ(boxes.size(), 1u);
}

// The current profile's own inventory damaged: the game still starts, says
// which file it could not read and lets the player pick another profile.
TEST_F(ProfilesOnDiskTest, AtTheStartADamagedCurrentInventoryLeavesThePlayerToPickAnother)
{
    writeProfiles({"Ann", "Bob"});
    harness.writeSaveFile("Ann_inventory.sav", damaged);
    start();

    // At the start, one message names the current profile's file.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(inventoryError, 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[0].substr(boxes[0].rfind('\n') + 1), harness.saveFolder() + "Ann_inventory.sav");
    // The menu comes up with the list open, nothing selected, no Cancel and no welcome, and space
    // plays nothing.
    EXPECT_EQ(current(), &mainMenu());
    ASSERT_NE(list(), nullptr) << "the list opens";
    EXPECT_EQ(list()->selectedName(), "");
    EXPECT_FALSE(shows("button_profiles_cancel"));
    EXPECT_FALSE(shows("Welcome, Ann!"));
    type(" ");
    EXPECT_FALSE(played());

    clickOnItem("Bob");
    clickOn("button_profiles_ok");
    EXPECT_TRUE(shows("Welcome, Bob!"));
    EXPECT_EQ(savedProfiles().currentName(), "Bob");
    // Picking Bob moves the player on; Ann's damaged file is left as it was.
    EXPECT_EQ(harness.readSaveFile("Ann_inventory.sav"), damaged);
}

// Files an older version left: a deleted profile still current, with its
// inventory, and an inventory saved without any profile.
TEST_F(ProfilesOnDiskTest, AProfileNotListedIsNotCurrentAtTheStart)
{
    Profiles profiles;
    profiles.add("Bob");
    // Ivy is current on disk but not listed, and she has an inventory of her own.
    profiles.setCurrentName("Ivy");
    DebugLog log{"unused.txt"};
    SaveStore(harness.saveFolder(), log).saveProfiles(profiles);
    writeInventory("Ivy", wellPlayed());
    start();
    EXPECT_FALSE(shows("Welcome, Ivy!"));
    // An unlisted current name is not taken up: there is no current profile, the list opens and no
    // error is shown.
    EXPECT_EQ(harness.application().getCurrentProfileName(), "");
    ASSERT_NE(list(), nullptr) << "the list opens to pick one";
    type(" ");
    EXPECT_FALSE(played());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProfilesOnDiskTest, AnInventoryWithoutAProfileIsNotRead)
{
    // The inventory file with nothing before the underscore holds damaged contents.
    harness.writeSaveFile("_inventory.sav", damaged);
    start();
    // No message appears, and the name entry opens as on a first start.
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(mainMenu().getNewProfile(), nullptr);
    type("Ann");
    key("Return");
    key("Return");
    // Making Ann leaves that file untouched.
    EXPECT_EQ(harness.readSaveFile("_inventory.sav"), damaged);
}

}
