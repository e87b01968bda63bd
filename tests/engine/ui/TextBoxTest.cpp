/*
 * Tests a TextBox's typing filter, its length limits, where its caret and text are drawn, how a
 * long text is cut, the caret's blink, and its layers. SetUp writes a 300 by 30 background image,
 * an 8 by 20 caret image and a caret sprite file, then builds the box with the default bitmap font
 * that ResourceManager names. type feeds each character through onChar, the path that keyboard
 * input takes, while typeChar takes a whole string at once.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/ui/TextBox.h"

#include "engine/ui/DialogTesting.h"
#include "support/CaseName.h"

#include <memory>

namespace {

// A text box at (100, 200) in a font of 8-pixel letters.
class TextBoxTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        const TempWorkspace& files = harness.workspace();
        files.writeFile("data/images/controls/textbox.png", pngImage(300, 30, 0xFF101010));
        files.writeFile("data/images/controls/textboxcursor.png", pngImage(8, 20, 0xFFFFFFFF));
        files.writeFile("data/sprites/textboxcursor.xml", spriteFile({2}, 10));
        const ResourceManager& resources = ResourceManager::instance();
        box = std::make_unique<TextBox>(&engine,
            engine.addFont(resources.getAsset("font_default_bitmap"), resources.getAsset("font_default_metrics")));
        box->setPosition(100, 200);
    }

    void type(const std::string& characters)
    {
        for (const char character : characters)
            box->onChar(static_cast<unsigned char>(character));
    }

    std::unique_ptr<TextBox> box;
};

struct TypingCase {
    std::string name;
    bool lettersAndDigitsOnly;
    std::string typed;
    std::string text;
};
void PrintTo(const TypingCase& typing, std::ostream* out) { *out << typing.name; }

class TextBoxTypingTest : public TextBoxTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TextBoxTypingTest, KeepsWhatItsFilterLetsThrough)
{
    box->setLettersAndDigitsOnly(GetParam().lettersAndDigitsOnly);
    type(GetParam().typed);
    EXPECT_EQ(box->getText(), GetParam().text);
    EXPECT_NE(harness.scene().find(GetParam().text), nullptr) << "the label shows it";
}

// "Anx\bn" loses the x to the backspace before the last n goes in. A backspace on an empty box
// does nothing. With the filter on, tab, escape and 0xE9 are dropped along with punctuation, but
// spaces and digits stay.
INSTANTIATE_TEST_SUITE_P(Cases, TextBoxTypingTest,
    ::testing::Values(TypingCase{"LettersDigitsAndSpaces", true, "Ann 2", "Ann 2"},
        TypingCase{"PunctuationFiltered", true, "J-o.e!", "Joe"},
        TypingCase{"ControlAndHighCharactersFiltered", true, "A\tB\x1b" "C\xe9", "ABC"},
        TypingCase{"BackspaceTakesTheLastBack", true, "Anx\bn", "Ann"},
        TypingCase{"BackspaceOnEmpty", true, "\b\bA", "A"},
        TypingCase{"UnfilteredTakesPunctuation", false, "J-o.e!", "J-o.e!"},
        TypingCase{"UnfilteredBackspace", false, "ab\b", "a"}),
    CaseName());

TEST_F(TextBoxTest, HoldsAtMostItsCapacity)
{
    type(std::string(TextBox::capacity, 'a'));
    // With the box full, "bc" is dropped whole rather than replacing earlier characters.
    type("bc");
    EXPECT_EQ(box->getText(), std::string(TextBox::capacity, 'a'));
    box->typeChar("\b");
    // One backspace frees one place, so of "xyz" only the "x" fits.
    box->typeChar("xyz");
    EXPECT_EQ(box->getText(), std::string(TextBox::capacity - 1, 'a') + "x");
}

TEST_F(TextBoxTest, AShorterLengthIsKept)
{
    // A maximum length of 4 keeps "Anna" out of "Annabel", and a backspace brings it to "Ann".
    box->setMaxLength(4);
    type("Annabel");
    EXPECT_EQ(box->getText(), "Anna");
    type("\b");
    EXPECT_EQ(box->getText(), "Ann");
}

TEST_F(TextBoxTest, TheCaretFollowsTheText)
{
    const SceneEntry empty = entry("Text Box Cursor");
    EXPECT_EQ(empty.x, 106) << "at the start of an empty box";
    // 205 is 200 + (30 - 20) / 2, the 20-pixel caret centred in the 30-pixel box. Its x of 106 is
    // 6 in from the box's left.
    EXPECT_EQ(empty.y, 205) << "in the middle of the box's 30 pixels";
    type("Ann");
    // The pen ends at 106 - 1 + 3 * 8; the caret stands 2 after it.
    EXPECT_EQ(entry("Text Box Cursor").x, 131);
    EXPECT_EQ(entry("Ann").x, 106);
    // The text starts at the same x as the empty caret, 106, and 11 below the top at 200.
    EXPECT_EQ(entry("Ann").y, 211) << "its offset below the box's top";
    EXPECT_EQ(entry("Text Box Background").x, 100);
}

// A text wider than the box (300 wide, 8-pixel letters) shows its end,
// where the typing goes on; the text itself stays whole.
TEST_F(TextBoxTest, ALongTextShowsItsEndInsideTheBox)
{
    // 48 characters of 8 pixels make 384 pixels, more than the box's 300.
    const std::string typed = "Begin" + std::string(40, 'x') + "End";
    type(typed);
    EXPECT_EQ(box->getText(), typed);
    const Scene scene = harness.scene();
    const SceneEntry* shown = scene.lastText();
    ASSERT_NE(shown, nullptr);
    // The start is cut and replaced with "...", and the end, "End", stays visible.
    EXPECT_EQ(shown->text.substr(0, 3), "...");
    EXPECT_EQ(shown->text.substr(shown->text.size() - 3), "End");
    const SceneEntry background = entry("Text Box Background");
    EXPECT_LE(shown->right, background.right);
    EXPECT_LT(entry("Text Box Cursor").right, background.right) << "the caret too";
}

TEST_F(TextBoxTest, TheCaretBlinks)
{
    harness.runEffectTimers(10, 20);
    const int first = entry("Text Box Cursor").frame;
    harness.advance(300);
    // The caret sprite's frame must change as time advances after its effect timers are started.
    EXPECT_NE(entry("Text Box Cursor").frame, first);
}

TEST_F(TextBoxTest, LayersItsPartsAndHidesThemTogether)
{
    type("A");
    box->setZ(30);
    // The background takes the box's z, the caret one more, and the text two more.
    EXPECT_EQ(entry("Text Box Background").z, 30);
    EXPECT_EQ(entry("Text Box Cursor").z, 31);
    EXPECT_EQ(entry("A").z, 32);
    box->hide();
    EXPECT_TRUE(harness.scene().lines().empty());
    box->show();
    // Showing brings back all three parts: background, caret and text.
    EXPECT_EQ(harness.scene().lines().size(), 3u);
}

}
