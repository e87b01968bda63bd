/*
 * Tests TutorialManager, which decides whether the guide gives a tip and records in the profile's
 * inventory flags which tips have been given. The fixture writes a string table whose texts are
 * Text of plus their key, starts the game with Ann's profile and builds the manager over the
 * game's guide, Ann's inventory flags and a readiness callback that reads the fixture's ready
 * field. The cases pin down showTip's rules: with the ignore switch on, or not ready, nothing is
 * marked; unlock tips skip the readiness check; a tip shown before or without text is refused but
 * still marked. tipText maps tip keys to string keys, showLevelTip does the same for level
 * numbers, and SavedGame reads inventory files back to show the flags survive profile switches.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "game/guide/TutorialManager.h"
#include "shell/Guide.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every string a tip can name, each text telling its key.
const std::vector<std::string> tipStringKeys = {"tutorial_brokenRecord", "tutorial_removeTurntable",
    "tutorial_bonusRound", "tutorial_filledCover", "tutorial_goldRecord", "tutorial_platinumRecord",
    "tutorial_turntable", "tutorial_cleaner", "tutorial_clock", "tutorial_dragACover", "tutorial_goodJob",
    "tutorial_turntableGoodJob", "tutorial_clickOnRecord", "pindle_gotAllRecords", "pindle_unlocked_clock",
    "pindle_unlocked_storeOpening", "tutorial_level1", "tutorial_level6", "tutorial_level7"};

// The harness's z of the guide's speech bubble.
constexpr int bubbleZ = 5000;

// An empty key gives an empty text, which the cases use for nothing spoken.
std::string textOf(const std::string& key)
{
    return key.empty() ? "" : "Text of " + key;
}

// The game started with Ann's profile; the tutorial on the guide and Ann's
// flags, ready for tips unless a test says otherwise.
class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ostringstream strings;
        for (const std::string& key : tipStringKeys)
            strings << key << "," << textOf(key) << "\n";
        harness.workspace().writeStrings(strings.str());
        harness.start();
        application().addProfile("Ann");
        application().selectProfile("Ann");
        // ready is read through the callback at each check, so a test can change it after the
        // manager is built.
        tutorial = std::make_unique<TutorialManager>(application().getPindle(), &application().getInventory()->flags,
            [this] { return ready; });
    }

    Application& application() { return harness.application(); }
    Guide& guide() { return *application().getPindle(); }

    // What the guide's bubble shows, over the screens.
    std::vector<std::string> spoken() { return harness.scene().texts(bubbleZ); }

    SceneEntry part(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* entry = scene.find(name);
        return entry ? *entry : SceneEntry{};
    }

    ApplicationHarness harness;
    // Reads a profile's saved inventory file back from the harness's save folder.
    SavedGame saved{harness};
    bool ready = true;
    std::unique_ptr<TutorialManager> tutorial;
};

// Switch, readiness and earlier showing to set up; the tip key asked for; whether it is given,
// whether its flag ends up set, and the text expected in the bubble.
struct CheckCase {
    std::string name;
    bool guideIgnored;
    bool ready;
    bool shownBefore;
    std::string key;
    bool given;
    bool markedShown;
    std::string spoken;
};
void PrintTo(const CheckCase& check, std::ostream* out) { *out << check.name; }

class TutorialCheckTest : public TutorialManagerTest, public ::testing::WithParamInterface<CheckCase> {
};

TEST_P(TutorialCheckTest, ChecksInOrderBeforeTheGuideSpeaks)
{
    const CheckCase& check = GetParam();
    // Set on the live resource manager, so the manager reads it at the moment of the check.
    ResourceManager::instance().setPropertyInt("cheat_ignorePindle", check.guideIgnored ? 1 : 0);
    ready = check.ready;
    if (check.shownBefore)
        tutorial->setShown(check.key, true);

    EXPECT_EQ(tutorial->showTip(check.key), check.given);
    // Flags are keyed by the tip key, e.g. clock and not tutorial_clock.
    EXPECT_EQ(application().getInventory()->flags[check.key], check.markedShown);
    const std::vector<std::string> expected = check.spoken.empty() ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{check.spoken};
    EXPECT_EQ(spoken(), expected);
}

// Ignored or not ready marks nothing; an unlock tip is given while not ready; a tip shown before,
// or one with no text, is refused yet marked.
INSTANTIATE_TEST_SUITE_P(Checks, TutorialCheckTest,
    ::testing::Values(
        CheckCase{"AnOrdinaryTip", false, true, false, "clock", true, true, textOf("tutorial_clock")},
        CheckCase{"GuideIgnored", true, true, false, "clock", false, false, ""},
        CheckCase{"NotReadyYet", false, false, false, "clock", false, false, ""},
        CheckCase{"AnUnlockDoesNotWait", false, false, false, "pindle_unlocked_clock", true, true,
            textOf("pindle_unlocked_clock")},
        CheckCase{"ShownBefore", false, true, true, "clock", false, true, ""},
        CheckCase{"AnUnlockShownBefore", false, false, true, "pindle_unlocked_clock", false, true, ""},
        CheckCase{"NoTextIsMarkedAllTheSame", false, true, false, "somethingElse", false, true, ""},
        CheckCase{"AnUnlockWithoutItsString", false, true, false, "pindle_unlocked_nothing", false, true, ""}),
    CaseName());

// key goes to tipText, stringKey names the text expected back, empty for none.
struct TextCase {
    std::string name;
    std::string key;
    std::string stringKey;
};
void PrintTo(const TextCase& text, std::ostream* out) { *out << text.name; }

class TutorialTextTest : public TutorialManagerTest, public ::testing::WithParamInterface<TextCase> {
};

TEST_P(TutorialTextTest, TakesItsTextFromTheStringTable)
{
    EXPECT_EQ(TutorialManager::tipText(GetParam().key), textOf(GetParam().stringKey));
}

// Short item keys gain the tutorial_ prefix, some full tutorial_ and pindle_ keys are used as they
// are, and a level tip, a key in the wrong letter case or an empty key give no text.
INSTANTIATE_TEST_SUITE_P(Keys, TutorialTextTest,
    ::testing::Values(TextCase{"BrokenRecord", "brokenRecord", "tutorial_brokenRecord"},
        TextCase{"RemoveTurntable", "removeTurntable", "tutorial_removeTurntable"},
        TextCase{"BonusRound", "bonusRound", "tutorial_bonusRound"},
        TextCase{"FilledCover", "filledCover", "tutorial_filledCover"},
        TextCase{"GoldRecord", "goldRecord", "tutorial_goldRecord"},
        TextCase{"PlatinumRecord", "platinumRecord", "tutorial_platinumRecord"},
        TextCase{"Turntable", "turntable", "tutorial_turntable"},
        TextCase{"Cleaner", "cleaner", "tutorial_cleaner"}, TextCase{"Clock", "clock", "tutorial_clock"},
        TextCase{"DragACover", "tutorial_dragACover", "tutorial_dragACover"},
        TextCase{"GoodJob", "tutorial_goodJob", "tutorial_goodJob"},
        TextCase{"TurntableGoodJob", "tutorial_turntableGoodJob", "tutorial_turntableGoodJob"},
        TextCase{"ClickOnRecord", "tutorial_clickOnRecord", "tutorial_clickOnRecord"},
        TextCase{"GotAllRecords", "pindle_gotAllRecords", "pindle_gotAllRecords"},
        TextCase{"AnUnlock", "pindle_unlocked_storeOpening", "pindle_unlocked_storeOpening"},
        TextCase{"ALevelTipIsNoTip", "tutorial_level1", ""}, TextCase{"ExactLetterCase", "Clock", ""},
        TextCase{"NoKey", "", ""}),
    CaseName());

// The level number given and the string key of its text, empty for a level with nothing to say.
struct LevelCase {
    std::string name;
    int level;
    std::string stringKey;
};
void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.name; }

class TutorialLevelTest : public TutorialManagerTest, public ::testing::WithParamInterface<LevelCase> {
};

TEST_P(TutorialLevelTest, GivesEachLevelTipOnceAndMarksSilentLevelsToo)
{
    const LevelCase& level = GetParam();
    const bool speaks = !level.stringKey.empty();
    // The level flag is set whether or not the level has text: levels 2, 5 and 8 say nothing but
    // are still marked.
    EXPECT_EQ(tutorial->showLevelTip(level.level), speaks);
    EXPECT_TRUE(tutorial->wasShown("level" + std::to_string(level.level)));
    EXPECT_EQ(spoken(), speaks ? std::vector<std::string>{textOf(level.stringKey)} : std::vector<std::string>{});
    // Cleared, so the second call is seen to add no pages of its own.
    guide().clearQueue();
    EXPECT_FALSE(tutorial->showLevelTip(level.level)) << "once";
    EXPECT_FALSE(guide().hasPages());
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevelTest,
    ::testing::Values(LevelCase{"One", 1, "tutorial_level1"}, LevelCase{"Two", 2, ""}, LevelCase{"Five", 5, ""},
        LevelCase{"Six", 6, "tutorial_level6"}, LevelCase{"Seven", 7, "tutorial_level7"},
        LevelCase{"Eight", 8, ""}),
    CaseName());

TEST_F(TutorialManagerTest, NoLevelTipWithTheGuideIgnored)
{
    ResourceManager::instance().setPropertyInt("cheat_ignorePindle", 1);
    // With the switch on, the level is not marked either.
    EXPECT_FALSE(tutorial->showLevelTip(1));
    EXPECT_FALSE(tutorial->wasShown("level1"));
}

TEST_F(TutorialManagerTest, TheBrokenRecordTipMakesHimBlink)
{
    ASSERT_TRUE(tutorial->showTip("brokenRecord"));
    // A blink shows as the eyes drawn above the body.
    EXPECT_GT(part("pindle_eyes").z, part("pindle").z);
}

TEST_F(TutorialManagerTest, NoBlinkForABrokenRecordTipShownBefore)
{
    tutorial->setShown("brokenRecord", true);
    EXPECT_FALSE(tutorial->showTip("brokenRecord"));
    EXPECT_LT(part("pindle_eyes").z, part("pindle").z);
}

TEST_F(TutorialManagerTest, ItemTipsHaveHimStandAside)
{
    ASSERT_TRUE(tutorial->showTip("turntable"));
    // 700 ms is past the 650 ms slide.
    harness.advance(700);
    EXPECT_EQ(part("pindle").x, 410) << "at pindle_left_x, between the boxes and the pool";
}

TEST_F(TutorialManagerTest, OtherTipsHaveHimStandInHisPlace)
{
    ASSERT_TRUE(tutorial->showTip("goldRecord"));
    harness.advance(700);
    EXPECT_EQ(part("pindle").x, 400);
}

TEST_F(TutorialManagerTest, EachTipOncePerProfileAcrossSaves)
{
    EXPECT_TRUE(tutorial->showTip("turntable"));
    EXPECT_FALSE(tutorial->showTip("turntable"));

    // Choosing Bob saves Ann's inventory and loads Bob's (he has none).
    application().addProfile("Bob");
    // Selecting Bob saves Ann's inventory and loads Bob's, whose flags start empty.
    application().selectProfile("Bob");
    EXPECT_TRUE(tutorial->showTip("turntable")) << "Bob's own record";
    EXPECT_TRUE(saved.inventoryOf("Ann").flags["turntable"]) << "in Ann's inventory file";

    application().selectProfile("Ann");
    EXPECT_FALSE(tutorial->showTip("turntable")) << "Ann's flag, read back from her file";
    application().selectProfile("Bob");
    EXPECT_FALSE(tutorial->showTip("turntable"));
}

TEST_F(TutorialManagerTest, AnOrdinaryTipRefusedWhileNotReadyComesLater)
{
    // The refusal leaves the flag unset, so the same tip is given once ready.
    ready = false;
    EXPECT_FALSE(tutorial->showTip("filledCover"));
    ready = true;
    EXPECT_TRUE(tutorial->showTip("filledCover"));
}

TEST_F(TutorialManagerTest, SayingNothingGivesTheGuideNothing)
{
    // say() returns whether the guide got anything; an empty text leaves him with no pages.
    EXPECT_FALSE(tutorial->say("", false));
    EXPECT_FALSE(guide().hasPages());
    EXPECT_TRUE(tutorial->say("Something", false));
    EXPECT_TRUE(guide().hasPages());
}

}
