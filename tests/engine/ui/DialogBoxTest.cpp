/*
 * Tests three dialog boxes on the shared dialog layout: QuillMessageBox with one OK button,
 * QuillYesNoBox with yes and no, and QuillSmallYesNoBox drawn over the in-game menu with a title.
 * Each fixture builds its box, and a MouseHandOver member forwards each pass's press and release
 * to the box at the mouse position; declared after the box, it is unregistered before the box is
 * destroyed. The tests read positions, z and frames from the rendered scene and count the
 * callbacks fired by clicks, drags and keys.
 */
#include "engine/TextSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/QuillMessageBox.h"
#include "engine/ui/QuillSmallYesNoBox.h"
#include "engine/ui/QuillYesNoBox.h"

#include "engine/ui/DialogTesting.h"
#include "support/CaseName.h"

#include <algorithm>

#include <memory>
#include <vector>

namespace {

// A message box on the 400 by 200 background: centred at (312, 284); its
// 60-pixel OK button centred across the screen at y 284 + 150.
class QuillMessageBoxTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The callback counts every OK answer, whether it comes from the button or from a key.
        box = std::make_unique<QuillMessageBox>(&engine, "Please enter a name.", [this] { ++oks; });
    }

    int oks = 0;
    std::unique_ptr<QuillMessageBox> box;
    MouseHandOver mouse{harness, [this](float x, float y) { return box->onMouseDown(x, y); },
        [this](float x, float y) { return box->onMouseUp(x, y); }};
};

TEST_F(QuillMessageBoxTest, IsCentredWithItsTextAndOkButton)
{
    // 312 and 284 centre the 400 by 200 background on the 1024 by 768 screen: (1024 - 400) / 2 and
    // (768 - 200) / 2; z comes from z_dialogBox.
    const SceneEntry background = entry("dialogBackground");
    EXPECT_EQ(background.x, 312);
    EXPECT_EQ(background.y, 284);
    EXPECT_EQ(background.z, 2040);
    const SceneEntry text = entry("Please enter a name.");
    // The text sits at the newProfile_label offsets, 312 + 30 and 284 + 40, one z above the
    // background.
    EXPECT_EQ(text.x, 342);
    EXPECT_EQ(text.y, 324);
    EXPECT_EQ(text.z, 2041);
    EXPECT_EQ(text.colour, 0xFFFFFFFFu);
    // 400 - 2 * 20 from dialogBox_padding.
    EXPECT_EQ(box->getLabel().getTextSprite()->getWrapWidth(), 360) << "the background less twice the padding";
    const SceneEntry ok = entry("button_messageBox_ok");
    // The OK picture holds three 60-pixel looks, so x is (1024 - 60) / 2 = 482; y is 284 plus
    // profiles_button_ok_y 150.
    EXPECT_EQ(ok.x, 482);
    EXPECT_EQ(ok.y, 434);
    EXPECT_EQ(ok.z, 2041);
}

TEST_F(QuillMessageBoxTest, OkCallsTheCallback)
{
    // (500, 440) is inside the button's span of 482..542 by 434..454.
    click(500, 440);
    EXPECT_EQ(oks, 1);
}

TEST_F(QuillMessageBoxTest, APressReleasedOutsideOkCallsNothing)
{
    // The press lands on OK but the release at x 700 is off it; the later click at 700 hits
    // nothing at all.
    drag(500, 440, 700, 440);
    EXPECT_EQ(oks, 0);
    click(700, 440);
    EXPECT_EQ(oks, 0);
}

TEST_F(QuillMessageBoxTest, EnterOrEscapeAnswersOkOtherKeysNothing)
{
    EXPECT_FALSE(box->onKey('a'));
    EXPECT_FALSE(box->onKey(' '));
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(box->onKey(13));
    EXPECT_TRUE(box->onKey(27));
    EXPECT_EQ(oks, 2);
}

TEST_F(QuillMessageBoxTest, HidesAndShowsWhole)
{
    box->hide();
    EXPECT_TRUE(harness.scene().lines().empty());
    box->show();
    // Background, text and OK button make three scene lines.
    EXPECT_EQ(harness.scene().lines().size(), 3u);
}

TEST_F(QuillMessageBoxTest, ABoxWithoutCallbackClosesNothing)
{
    // With a null callback, OK and Enter still run, and the key is still reported as handled.
    QuillMessageBox silent(&engine, "Note", nullptr);
    silent.onOk();
    EXPECT_TRUE(silent.onKey(13));
}

// Yes at (312 + 50, 284 + 150), no at (312 + 250, 284 + 150); both 50 by 20.
class QuillYesNoBoxTest : public DialogTest {
protected:
    explicit QuillYesNoBoxTest(const EngineHarness::Options& options = dialogLayout())
        : DialogTest(options)
    {
    }

    void open()
    {
        // Only open builds the box; the mouse handlers dereference box, so each test calls open
        // before any pass.
        box = std::make_unique<QuillYesNoBox>(
            &engine, "Take Ann off the list?", [this] { answers.push_back("yes"); },
            [this] { answers.push_back("no"); });
    }

    std::vector<std::string> answers;
    std::unique_ptr<QuillYesNoBox> box;
    MouseHandOver mouse{harness, [this](float x, float y) { return box->onMouseDown(x, y); },
        [this](float x, float y) { return box->onMouseUp(x, y); }};
};

struct AnswerCase {
    std::string name;
    int x;
    std::vector<std::string> answers;
};
void PrintTo(const AnswerCase& answer, std::ostream* out) { *out << answer.name; }

class QuillYesNoBoxAnswerTest : public QuillYesNoBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuillYesNoBoxAnswerTest, AClickAnswersWithItsButton)
{
    open();
    // y 440 lies in both buttons' rows, 434..454; x 380 is in yes (362..412), 580 in no
    // (562..612), and 480 in the gap between them.
    click(GetParam().x, 440);
    EXPECT_EQ(answers, GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuillYesNoBoxAnswerTest,
    ::testing::Values(AnswerCase{"Yes", 380, {"yes"}}, AnswerCase{"No", 580, {"no"}},
        AnswerCase{"Between", 480, {}}),
    CaseName());

TEST_F(QuillYesNoBoxTest, LaysOutItsButtonsAtTheOffsetsOverTheBox)
{
    open();
    // Yes at 312 + 50 and no at 312 + 250, both 284 + 150 down.
    EXPECT_EQ(entry("button_yesNoBox_yes").x, 362);
    EXPECT_EQ(entry("button_yesNoBox_yes").y, 434);
    EXPECT_EQ(entry("button_yesNoBox_no").x, 562);
    EXPECT_EQ(entry("button_yesNoBox_no").z, 2041);
    EXPECT_EQ(entry("Take Ann off the list?").z, 2041);
}

TEST_F(QuillYesNoBoxTest, APressOnYesReleasedOutsideAnswersNothing)
{
    open();
    // Pressed on yes, released at y 600, below both buttons.
    drag(380, 440, 380, 600);
    EXPECT_TRUE(answers.empty());
}

// No lies under yes, but for its last ten pixels.
class OverlappingButtonsTest : public QuillYesNoBoxTest {
protected:
    // No moves to x 312 + 60 = 372, so its 372..422 overlaps yes's 362..412 from 372 to 412.
    OverlappingButtonsTest()
        : QuillYesNoBoxTest(dialogLayout({{"profiles_button_cancel_x", "60"}}))
    {
    }
};

TEST_F(OverlappingButtonsTest, WhenYesTakesThePressNoNeverSeesIt)
{
    open();
    harness.moveMouse(380, 440);
    harness.pressMouse();
    harness.pass();
    // The press at x 380 is inside both; yes alone takes it and shows frame 2, while no only shows
    // frame 1 for the mouse over it.
    EXPECT_EQ(entry("button_yesNoBox_yes").frame, 2);
    EXPECT_EQ(entry("button_yesNoBox_no").frame, 1) << "under the mouse, not pressed";
    harness.releaseMouse();
    harness.pass();
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
}

TEST_F(QuillYesNoBoxTest, EscapeAnswersNo)
{
    open();
    // Enter is left unhandled, so it gives no default yes; only Escape answers, and it answers no.
    EXPECT_FALSE(box->onKey(13)) << "Enter does not answer yes";
    EXPECT_TRUE(box->onKey(27));
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
}

// Drawn on the in-game menu's background at (292, 144), z 7000.
class QuillSmallYesNoBoxTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        box = std::make_unique<QuillSmallYesNoBox>(
            &engine, "Leave this game?", [this] { answers.push_back("yes"); },
            [this] { answers.push_back("no"); });
    }

    std::vector<std::string> answers;
    std::unique_ptr<QuillSmallYesNoBox> box;
    MouseHandOver mouse{harness, [this](float x, float y) { return box->onMouseDown(x, y); },
        [this](float x, float y) { return box->onMouseUp(x, y); }};
};

TEST_F(QuillSmallYesNoBoxTest, LiesOverTheInGameMenuWithItsTitle)
{
    // Each part sits relative to the menu at (292, 144): the text at 292 + 84, 144 + 128; OK at
    // 292 + 84, 144 + 394; cancel one optionsButtons_spacing of 152 further right, at 528; the
    // title at 292 + 20, 144 + 14.
    const std::vector<std::string> expected = {
        "inGameMenuBackground data/images/menu.tga 292,144 z7020 FFFFFFFF frame 0",
        "text \"Leave this game?\" 376,272 z7021 FFFFFFFF",
        "button_ok_short data/images/okshort.tga 376,538 z7021 FFFFFFFF frame 0",
        "button_cancel_short data/images/cancelshort.tga 528,538 z7021 FFFFFFFF frame 0",
        "title_confirm data/images/confirm.tga 312,158 z7021 FFFFFFFF frame 0",
    };
    std::vector<std::string> lines = harness.scene().lines();
    // Both lists are sorted, so the comparison ignores the order in which the scene lists its
    // entries.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(lines, sorted);
    EXPECT_EQ(box->getLabel().getTextSprite()->getWrapWidth(), 263);
}

TEST_F(QuillSmallYesNoBoxTest, OkAnswersYesCancelAnswersNo)
{
    // OK's 100 by 40 look spans 376..476 by 538..578 and cancel's spans 528..628, so these clicks
    // hit OK and then cancel.
    click(400, 550);
    click(560, 550);
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no"}));
    // Escape is handled and answers no a third time.
    EXPECT_TRUE(box->onKey(27));
    EXPECT_EQ(answers.back(), "no");
}

TEST_F(QuillSmallYesNoBoxTest, HidesWithItsTitle)
{
    box->hide();
    // The title hides with the box, leaving nothing in the scene.
    EXPECT_TRUE(harness.scene().lines().empty());
}

}
