/*
 * Checks how platform::EventPump turns injected input and window events into the messages the game
 * reads. EventInjector queues raw events, pumpAll drains them through poll, and each case compares
 * the drained list with an expected one through their text descriptions. Window cases create a
 * real full-screen window first and follow its isReady state through focus and minimising; mouse
 * buttons are checked through MouseButtons rather than messages.
 */
#include "platform/EventInjector.h"
#include "platform/EventPump.h"
#include "platform/MouseButtons.h"
#include "platform/Window.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::EventInjector;
using Kind = platform::Message::Kind;

// Polls until the queue is empty, keeping messages in the order poll gave them.
std::vector<platform::Message> pumpAll()
{
    std::vector<platform::Message> messages;
    platform::Message message;
    while (platform::EventPump::poll(message))
        messages.push_back(message);
    return messages;
}

// Narrows the code to one byte, so callers pass values from 0 to 255, such as 0xE9.
platform::Message character(int code)
{
    return platform::Message{Kind::Character, static_cast<std::uint8_t>(code), 0, 0};
}

platform::Message of(Kind kind, int x = 0, int y = 0)
{
    return platform::Message{kind, 0, x, y};
}

// Writes each message as its kind number, character, then x,y, so a failed comparison prints both
// lists in full.
std::string describe(const std::vector<platform::Message>& messages)
{
    std::string text;
    for (const auto& message : messages) {
        text += "(" + std::to_string(static_cast<int>(message.kind)) + " " + std::to_string(message.character) + " "
            + std::to_string(message.x) + "," + std::to_string(message.y) + ")";
    }
    return text;
}

struct TranslationCase {
    const char* name;
    std::function<void()> events;
    std::vector<platform::Message> expected;
};

void PrintTo(const TranslationCase& c, std::ostream* out) { *out << c.name; }

class EventTranslationTest : public ::testing::TestWithParam<TranslationCase> {
protected:
    // Drops events left by earlier tests, so each case sees only what its own lambda injects.
    void SetUp() override { EventInjector::discardAll(); }
};

TEST_P(EventTranslationTest, GivesTheWindowMessages)
{
    GetParam().events();
    EXPECT_EQ(describe(pumpAll()), describe(GetParam().expected));
}

// Typed text is expected as one byte-sized character for each character typed, and characters with
// no such byte are dropped. Control keys give their control codes (Backspace 8, Tab 9, Enter 13,
// Escape 27, Ctrl+V 22), and they do so on repeats too.
INSTANTIATE_TEST_SUITE_P(Cases, EventTranslationTest,
    ::testing::Values(
        TranslationCase{"TypedText", [] { EventInjector::text("aZ 1~"); },
            {character('a'), character('Z'), character(' '), character('1'), character('~')}},
        TranslationCase{"AccentsAndEuroSign", [] { EventInjector::text("\xC3\xA9\xE2\x82\xAC"); },
            {character(0xE9), character(0x80)}},
        TranslationCase{"CharactersOutsideTheCodePageAreDropped",
            [] { EventInjector::text("a\xF0\x9F\x8E\xB5" "b\xE4\xB8\xAD"); }, {character('a'), character('b')}},
        TranslationCase{"LongTextInPieces", [] { EventInjector::text(std::string(40, 'x') + "\xC3\xA9"); },
            [] {
                // Forty 'x' then the two-byte accented character: 41 messages, the last one 0xE9.
                std::vector<platform::Message> expected(40, character('x'));
                expected.push_back(character(0xE9));
                return expected;
            }()},
        TranslationCase{"Backspace", [] { EventInjector::keyDown("Backspace"); }, {character(8)}},
        TranslationCase{"Tab", [] { EventInjector::keyDown("Tab"); }, {character(9)}},
        TranslationCase{"Enter", [] { EventInjector::keyDown("Return"); }, {character(13)}},
        TranslationCase{"KeypadEnter", [] { EventInjector::keyDown("Keypad Enter"); }, {character(13)}},
        TranslationCase{"Escape", [] { EventInjector::keyDown("Escape"); }, {character(27)}},
        TranslationCase{"RepeatsOfControlKeys",
            [] {
                EventInjector::keyDown("Backspace");
                // The third argument marks an auto-repeat; a repeated Backspace still gives a
                // second 8.
                EventInjector::keyDown("Backspace", EventInjector::NoModifier, true);
            },
            {character(8), character(8)}},
        TranslationCase{"CtrlV", [] { EventInjector::keyDown("V", EventInjector::Ctrl); }, {character(22)}},
        TranslationCase{"PlainLetterKeyGivesOnlyItsText",
            [] {
                // The key press itself gives nothing; only the text event makes the 'v', so the
                // letter arrives once.
                EventInjector::keyDown("V");
                EventInjector::text("v");
            },
            {character('v')}},
        TranslationCase{"AltEnterTogglesOnce",
            [] {
                EventInjector::keyDown("Return", EventInjector::Alt);
                // Repeats of Alt+Enter are ignored, so holding the keys toggles full screen only
                // once.
                EventInjector::keyDown("Return", EventInjector::Alt, true);
                EventInjector::keyDown("Return", EventInjector::Alt, true);
            },
            {of(Kind::ToggleFullScreen)}},
        TranslationCase{"OtherAltKeysDoNothing",
            [] {
                // Alt+F4, Alt+Tab and Alt+A give no message, and the text 'a' that follows Alt+A
                // is swallowed too.
                EventInjector::keyDown("F4", EventInjector::Alt);
                EventInjector::keyDown("Tab", EventInjector::Alt);
                EventInjector::keyDown("A", EventInjector::Alt);
                EventInjector::text("a");
            },
            {}},
        TranslationCase{"TextAfterAnAltKeyComesBackWithTheNextKey",
            [] {
                EventInjector::keyDown("A", EventInjector::Alt);
                EventInjector::text("a");
                // Shift+B ends the swallowing: its own key press gives nothing, but its text gives
                // the 'B'.
                EventInjector::keyDown("B", EventInjector::Shift);
                EventInjector::text("B");
            },
            {character('B')}},
        TranslationCase{"MouseMotion",
            [] {
                EventInjector::mouseMotion(100, 200);
                // Positions are passed on as they come, negative ones included.
                EventInjector::mouseMotion(-5, 770);
            },
            {of(Kind::MouseMove, 100, 200), of(Kind::MouseMove, -5, 770)}},
        TranslationCase{"MouseButtonsGiveNoMessage",
            [] {
                // Buttons are recorded for MouseButtons instead of being queued as messages.
                EventInjector::mouseButton(0, true);
                EventInjector::mouseButton(0, false);
            },
            {}},
        TranslationCase{"Quit", [] { EventInjector::quit(); }, {of(Kind::Quit)}},
        TranslationCase{"PostedQuit", [] { platform::EventPump::postQuit(); }, {of(Kind::Quit)}},
        TranslationCase{"InOrder",
            [] {
                // Messages of different kinds keep the order their events were injected in.
                EventInjector::mouseMotion(1, 2);
                EventInjector::text("k");
                EventInjector::quit();
            },
            {of(Kind::MouseMove, 1, 2), character('k'), of(Kind::Quit)}}),
    CaseName());

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EventInjector::discardAll();
        std::string error;
        // The window is 16 by 16 and created full screen. Its creation events are drained, so each
        // test starts from an empty queue.
        window = platform::Window::create("Vintra", 16, 16, true, error);
        ASSERT_TRUE(window) << error;
        pumpAll();
    }

    std::unique_ptr<platform::Window> window;
};

TEST_F(WindowEventsTest, ClosingAndDestroyingAWindowGiveTheDestroyedMessage)
{
    // A close request gives WindowDestroyed, and destroying the object gives it a second time.
    EventInjector::windowClose(*window);
    EXPECT_EQ(describe(pumpAll()), describe({of(Kind::WindowDestroyed)}));
    window.reset();
    EXPECT_EQ(describe(pumpAll()), describe({of(Kind::WindowDestroyed)}));
}

TEST_F(WindowEventsTest, FocusAndMinimisingDecideWhetherAFullScreenWindowIsReady)
{
    EXPECT_TRUE(window->isReady()) << "a new window is in front";
    // Losing focus gives no message, yet a full-screen window without focus is not ready.
    EventInjector::windowFocus(*window, false);
    EXPECT_TRUE(pumpAll().empty());
    EXPECT_FALSE(window->isReady());

    EventInjector::windowFocus(*window, true);
    // Focused but minimised is still not ready; only focused and restored is.
    EventInjector::windowMinimised(*window, true);
    pumpAll();
    EXPECT_FALSE(window->isReady());

    EventInjector::windowMinimised(*window, false);
    pumpAll();
    EXPECT_TRUE(window->isReady());

    // Once windowed, losing focus no longer stops the window being ready.
    window->setFullScreen(false, 16, 16);
    EventInjector::windowFocus(*window, false);
    pumpAll();
    EXPECT_TRUE(window->isReady()) << "windowed";
}

TEST(MouseButtonEventsTest, AreRecordedForTheGameToTake)
{
    EventInjector::discardAll();
    // Press and release both happen before the first advance. The press is still seen once, then
    // cleared by the next advance.
    EventInjector::mouseButton(1, true);
    EventInjector::mouseButton(1, false);
    pumpAll();
    EXPECT_TRUE(platform::MouseButtons::advance()[1]);
    EXPECT_FALSE(platform::MouseButtons::advance()[1]);
}

}
