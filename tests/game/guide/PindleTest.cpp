/*
 * Drives the guide through a whole application harness. The fixture writes four short texts,
 * starts the game with Ann's profile and brings up a ScreenUnderTheGuide, which counts the presses
 * that reach it and tells the guide where to stand. Tests call say() and the other Pindle methods,
 * move time with advance(), and read his body, eyes, OK button and bubble texts back from the
 * scene by name or by his z. readPage() waits until the OK button shows and pressOk() clicks its
 * middle, which turns the page. The place constants are the harness's values, so the expected
 * positions are plain sums of them.
 */
#include "app/Application.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "game/guide/Pindle.h"
#include "platform/Audio.h"
#include "shell/Screen.h"
#include "shell/ScreenDeck.h"
#include "state/PlayerState.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The guide's places with the harness's data (the game's own values).
constexpr float standingX = 400;
// His x at the pindle_left place, 10 right of where he normally stands.
constexpr float leftX = 410;
// The pindle_memory place, partly past the left edge.
constexpr float memoryX = -16;
constexpr float standingY = 468;
constexpr float bubbleWidth = 360;
// Hidden place: one guide width left of 0, so his right edge just meets the screen's left edge.
constexpr float offScreenX = -ApplicationHarness::guideWidth;
// Length of a slide; tests wait slideMs + 50 to be past its end.
constexpr int slideMs = 650;
// z of his body and bubble texts; his eyes sit one below, or one above while he blinks, and the OK
// button two above.
constexpr int guideZ = 5000;

// The screen the guide speaks over: notes the presses that reach it.
class ScreenUnderTheGuide : public Screen {
public:
    ScreenUnderTheGuide(ScreenHost* application, Engine* engine, PlayerState* player)
        : Screen(application, engine, player)
    {
    }

    // Counts every press that reaches the screen, so a count of zero shows the guide took the
    // press.
    bool onMouseDown() override
    {
        ++presses;
        return true;
    }

    // A lesson asks for lessonGuidePlace; anything else gets the place a test has set.
    std::string guidePlace(bool lesson) const override { return lesson ? lessonGuidePlace : place; }

    int presses = 0;
    // Tests set this to pindle_left or pindle_lesson to move him.
    std::string place = defaultGuidePlace;
};

// Another screen, over which he speaks from the memory round's place.
class ScreenWithItsOwnPlace : public Screen {
public:
    using Screen::Screen;
    // The same place whether or not a lesson is asked for.
    std::string guidePlace(bool) const override { return "pindle_memory"; }
};

// The game started with Ann's profile and a screen under the guide; the
// guide's texts in the string table.
class PindleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One key,text per line; the bar in pindle_tip1 splits it into two pages, and PLAYERNAME
        // is left for the guide to fill in.
        harness.workspace().writeStrings("pindle_tip1,Tip one|Tip one again\n"
                                         "pindle_unlocked_turntable,Turntables!\n"
                                         "tutorial_level1,Welcome, PLAYERNAME\n"
                                         "pindle_gameOver,Game over\n");
        harness.start();
        application().addProfile("Ann");
        application().selectProfile("Ann");
        // Kept to set the screen's place and read its presses.
        screen = &application().getScreenDeck().switchTo<ScreenUnderTheGuide>();
        // The application hands out the guide's general interface; the tests need Pindle's own
        // methods, and the assertion stops a test if the game made another kind.
        guide = dynamic_cast<Pindle*>(application().getPindle());
        ASSERT_NE(guide, nullptr);
    }

    Application& application() { return harness.application(); }

    // A copy of the entry by that name, or a default SceneEntry when nothing of that name is
    // drawn.
    SceneEntry part(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* entry = scene.find(name);
        return entry ? *entry : SceneEntry{};
    }

    SceneEntry body() { return part("pindle"); }
    SceneEntry eyes() { return part("pindle_eyes"); }
    SceneEntry okButton() { return part("button_pindleOK"); }
    bool okShown() { return okButton().visible; }
    // What his bubble shows: the texts at his height, over the screens.
    std::vector<std::string> spoken() { return harness.scene().texts(guideZ); }

    // Until the page is typed out and the OK button is there.
    void readPage()
    {
        // Steps 10 ms at a time, up to 5 s, stopping as soon as the button shows; a page never
        // finished leaves okShown false for the caller's check.
        for (int waited = 0; waited < 5000 && !okShown(); waited += 10)
            harness.advance(10);
    }

    void pressOk()
    {
        const SceneEntry ok = okButton();
        // Clicks the button's middle from its scene position and the harness's button size.
        harness.click(static_cast<int>(ok.x) + ApplicationHarness::guideOkWidth / 2,
            static_cast<int>(ok.y) + ApplicationHarness::guideOkHeight / 2);
    }

    int whistles()
    {
        // The whistle sample is fetched by its asset key; the number of audio channels playing it
        // is the number of whistles sounding.
        SoundSample* whistle = harness.engine().addSample(ResourceManager::instance().getAsset("whistle"), "whistle",
            false);
        return static_cast<int>(platform::audio::sampleChannels(whistle->handle()).size());
    }

    ApplicationHarness harness;
    ScreenUnderTheGuide* screen = nullptr;
    Pindle* guide = nullptr;
};

TEST_F(PindleTest, WaitsHiddenOffTheLeftEdge)
{
    EXPECT_FALSE(body().visible);
    EXPECT_EQ(body().x, offScreenX);
    EXPECT_EQ(body().y, standingY);
    EXPECT_TRUE(spoken().empty());
    EXPECT_FALSE(okShown());
}

TEST_F(PindleTest, SpeaksHisPagesOneAtATimeAndLeavesAfterTheLast)
{
    // Held, to check he keeps the screen held until his last page is read and then lets it go.
    screen->setHeld(true);
    // Pages split on the bar, and PLAYERNAME becomes the selected name; the first page shows at
    // once, while he is still sliding in.
    guide->say("Hello PLAYERNAME!|Second page|Bye, PLAYERNAME", false, true);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Hello Ann!"});
    EXPECT_FALSE(okShown()) << "not while the page is typed";
    readPage();
    ASSERT_TRUE(okShown());

    pressOk();
    EXPECT_EQ(spoken(), std::vector<std::string>{"Second page"});
    EXPECT_FALSE(okShown());
    readPage();
    pressOk();
    EXPECT_EQ(spoken(), std::vector<std::string>{"Bye, Ann"});
    readPage();
    EXPECT_TRUE(okShown()) << "on the last page too";
    EXPECT_TRUE(screen->isHeld()) << "until the last page is read";

    pressOk();
    EXPECT_TRUE(spoken().empty());
    EXPECT_FALSE(okShown());
    EXPECT_FALSE(guide->hasPages());
    EXPECT_FALSE(screen->isHeld());
    EXPECT_EQ(screen->presses, 0) << "the presses on his OK button are his";
    // After the last page he slides back to the hidden place.
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().x, offScreenX);
    EXPECT_TRUE(body().visible) << "he stays shown, off the screen";
}

TEST_F(PindleTest, APressWhileThePageIsTypedGoesToTheScreen)
{
    // Long enough to still be typing after the slide, so there is no OK button yet and the click
    // falls through to the screen without turning the page.
    guide->say("A page long enough to take a while to type out", false, true);
    harness.advance(slideMs + 50);
    ASSERT_FALSE(okShown());
    pressOk();
    EXPECT_EQ(screen->presses, 1);
    EXPECT_EQ(spoken(), std::vector<std::string>{"A page long enough to take a while to type out"});
}

TEST_F(PindleTest, PressesGoToTheScreenWhileHeIsHidden)
{
    guide->say("Hi", false, true);
    readPage();
    const SceneEntry ok = okButton();
    // Hidden with a page still queued: the click at the button's old place reaches the screen, and
    // the page is kept.
    guide->hide();
    harness.click(static_cast<int>(ok.x) + 10, static_cast<int>(ok.y) + 10);
    EXPECT_EQ(screen->presses, 1);
    EXPECT_TRUE(guide->hasPages());
}

// One place to slide to: left and whistle are the say() arguments, x and whistles what the scene
// and audio should show once he has arrived.
struct SlideCase {
    std::string name;
    bool left;
    bool whistle;
    float x;
    int whistles;
    // Where his bubble's picture and his OK button stand from him and from
    // it; whether the picture is turned over.
    float bubbleX;
    // Bubble top minus standingY.
    float bubbleY;
    // OK button x minus the bubble's left edge.
    float okX;
    // OK button y minus the bubble's top plus 150.
    float okY;
    // Whether the bubble picture is drawn turned over.
    bool mirrored;
};
// Prints only the case name, so gtest's messages and test names stay short.
void PrintTo(const SlideCase& slide, std::ostream* out) { *out << slide.name; }

class PindleSlideTest : public PindleTest, public ::testing::WithParamInterface<SlideCase> {
};

TEST_P(PindleSlideTest, SlidesInFromOffTheLeftEdgeToHisPlace)
{
    guide->say("Hi", GetParam().left, GetParam().whistle);
    EXPECT_TRUE(body().visible);
    // Halfway through the slide he is strictly between the hidden place and his goal.
    harness.advance(slideMs / 2);
    EXPECT_GT(body().x, offScreenX);
    EXPECT_LT(body().x, GetParam().x);
    // The rest of the slide plus 20 ms, so he has landed exactly.
    harness.advance(slideMs / 2 + 20);
    EXPECT_EQ(body().x, GetParam().x);
    EXPECT_EQ(body().y, standingY);
    EXPECT_EQ(whistles(), GetParam().whistles);

    // Bubble, OK button and eyes come along.
    const SceneEntry bubble = part("data\\images\\bubble.png");
    EXPECT_EQ(bubble.left, GetParam().x + GetParam().bubbleX);
    EXPECT_EQ(bubble.right - bubble.left, bubbleWidth);
    // Turned over, the picture's x is at its right edge and differs from left; otherwise the two
    // match.
    EXPECT_EQ(bubble.x != bubble.left, GetParam().mirrored) << "a picture turned over is drawn leftwards";
    EXPECT_EQ(bubble.y, standingY + GetParam().bubbleY);
    readPage();
    EXPECT_EQ(okButton().x, bubble.left + GetParam().okX);
    // Standing, the OK button's y is 468 - 20 + 150 + 2 = 600.
    EXPECT_EQ(okButton().y, bubble.y + 150 + GetParam().okY);
    // Eyes 62 right of and 72 below his own position at every place.
    EXPECT_EQ(eyes().x, GetParam().x + 62);
    EXPECT_EQ(eyes().y, standingY + 72);
    EXPECT_EQ(eyes().z, guideZ - 1) << "behind his body";
}

// The left place puts the bubble 370 left of him, at 410 - 370 = 40, and 168 above, turned over;
// whistling only changes the whistle count.
INSTANTIATE_TEST_SUITE_P(Places, PindleSlideTest,
    ::testing::Values(SlideCase{"StandingWhistling", false, true, standingX, 1, 166, -20, 262, 2, false},
        SlideCase{"LeftWhistling", true, true, leftX, 1, -370, -168, 24, 4, true},
        SlideCase{"StandingSilently", false, false, standingX, 0, 166, -20, 262, 2, false}),
    CaseName());

// The screen's own place: he speaks from it, and when another screen
// comes up while he speaks, he goes over to its place with his bubble.
TEST_F(PindleTest, HeSpeaksFromThePlaceOfTheScreenHeSpeaksOver)
{
    // The screen asks for pindle_left, so he goes there even though say() asked for the standing
    // place.
    screen->place = "pindle_left";
    guide->say("First|Second", false, true);
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().x, leftX);
    EXPECT_EQ(part("data\\images\\bubble.png").left, leftX - 370);

    // A new screen mid-speech moves him to its place: bubble 186 right of him at -16 + 186 = 170,
    // at standingY + 168, not turned over.
    application().getScreenDeck().switchTo<ScreenWithItsOwnPlace>();
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().x, memoryX);
    const SceneEntry bubble = part("data\\images\\bubble.png");
    EXPECT_EQ(bubble.left, memoryX + 186);
    EXPECT_EQ(bubble.y, standingY + 168);
    EXPECT_EQ(bubble.x, bubble.left) << "not turned over there";
}

// A place with a layer of its own puts his body there (among the
// screen's pieces), his bubble and OK button still in front; the next
// place without one brings him in front of everything again.
TEST_F(PindleTest, APlacesOwnLayerHoldsHisBodyOnlyWhileHeStandsThere)
{
    // pindle_lesson is a place with its own layer: body at 35 and eyes at 34, one under, among the
    // screen's pieces, while the OK button stays at guideZ + 2.
    screen->setHeld(true);
    screen->place = "pindle_lesson";
    guide->say("Among the pieces", false, true);
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().z, 35);
    EXPECT_EQ(eyes().z, 34);
    readPage();
    EXPECT_EQ(okButton().z, guideZ + 2);
    pressOk();
    // Turning the last page sends him off, so the next say() brings him in again at the default
    // place.
    harness.advance(slideMs + 50);

    screen->place = Screen::defaultGuidePlace;
    guide->say("In front", false, true);
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().z, guideZ);
    EXPECT_EQ(eyes().z, guideZ - 1);
}

TEST_F(PindleTest, ASecondTextWhileHeSpeaksWaitsItsTurn)
{
    guide->say("One", false, true);
    harness.advance(slideMs + 50);
    ASSERT_EQ(whistles(), 1);
    // Only queued while he speaks: its left and whistle arguments are not acted on, and its name
    // is put in when its page comes up.
    guide->say("Two for PLAYERNAME", true, true);
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().x, standingX) << "no new slide";
    EXPECT_EQ(whistles(), 1) << "no new whistle";
    EXPECT_EQ(spoken(), std::vector<std::string>{"One"});
    readPage();
    pressOk();
    EXPECT_EQ(spoken(), std::vector<std::string>{"Two for Ann"});
}

// profile is the name selected, page the text given to say(), shown what the bubble must show.
struct NameCase {
    std::string name;
    std::string profile;
    std::string page;
    std::string shown;
};
void PrintTo(const NameCase& name, std::ostream* out) { *out << name.name; }

class PindleNameTest : public PindleTest, public ::testing::WithParamInterface<NameCase> {
};

TEST_P(PindleNameTest, PutsThePlayersNameForEveryPlaceholder)
{
    application().addProfile(GetParam().profile);
    application().selectProfile(GetParam().profile);
    guide->say(GetParam().page, false, true);
    EXPECT_EQ(spoken(), std::vector<std::string>{GetParam().shown});
}

// A name that is or holds the placeholder is not replaced again, and PLAYER in PLAYERNAMENAME
// gives PLAYERNAME once: what has been put in is not searched again.
INSTANTIATE_TEST_SUITE_P(Names, PindleNameTest,
    ::testing::Values(NameCase{"Plain", "Bob", "Hi PLAYERNAME, bye PLAYERNAME!", "Hi Bob, bye Bob!"},
        NameCase{"NameIsThePlaceholder", "PLAYERNAME", "Hi PLAYERNAME, bye PLAYERNAME!",
            "Hi PLAYERNAME, bye PLAYERNAME!"},
        NameCase{"NameHoldsThePlaceholder", "X PLAYERNAME X", "Hi PLAYERNAME", "Hi X PLAYERNAME X"},
        NameCase{"NameEndsLikeIt", "PLAYER", "PLAYERNAMENAME", "PLAYERNAME"},
        NameCase{"NoPlaceholder", "Bob", "Hello", "Hello"}),
    CaseName());

TEST_F(PindleTest, EmptyPagesAreSkipped)
{
    // An empty text and a key missing from the string table both give no pages.
    guide->say("", false, true);
    guide->say(ResourceManager::instance().getString("no_such_key"), false, true);
    EXPECT_FALSE(guide->hasPages());
    EXPECT_FALSE(body().visible) << "nothing to say, so he does not come";

    // Leading, doubled and trailing bars make empty pages, which are dropped, so two pages remain.
    guide->say("|One||Two|", false, true);
    EXPECT_EQ(spoken(), std::vector<std::string>{"One"});
    readPage();
    pressOk();
    EXPECT_EQ(spoken(), std::vector<std::string>{"Two"});
    readPage();
    pressOk();
    EXPECT_FALSE(guide->hasPages());
}

TEST_F(PindleTest, WithoutMorePagesTheLastPageWaitsForTheScreen)
{
    guide->say("Drag the turntable", true, true);
    // The last page then waits for the screen: no OK button, and continueSpeech() ends it.
    guide->setMorePages(false);
    harness.advance(3000);
    EXPECT_FALSE(okShown()) << "the player acts instead";
    guide->continueSpeech();
    EXPECT_FALSE(guide->hasPages());
    EXPECT_TRUE(spoken().empty());
}

TEST_F(PindleTest, ClearingTheQueueThenTheNextPageSendsHimOff)
{
    guide->say("One|Two", false, true);
    harness.advance(slideMs + 50);
    // Clearing empties the queue but leaves the shown page up until nextPage(), which with nothing
    // left sends him away.
    guide->clearQueue();
    EXPECT_FALSE(guide->hasPages());
    guide->nextPage();
    EXPECT_TRUE(spoken().empty());
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().x, offScreenX);
    EXPECT_FALSE(okShown());
}

TEST_F(PindleTest, KeptPagesSurviveOneClearing)
{
    // Keeping lasts for one clearQueue(): that call keeps the pages and turns the flag off, so the
    // next one empties the queue.
    guide->setKeepPages(true);
    guide->say("Bonus tip", false, true);
    guide->clearQueue();
    EXPECT_TRUE(guide->hasPages());
    EXPECT_FALSE(guide->isKeepingPages()) << "only once";
    EXPECT_EQ(spoken(), std::vector<std::string>{"Bonus tip"});
    guide->clearQueue();
    EXPECT_FALSE(guide->hasPages());
}

TEST_F(PindleTest, AwayHeNeitherShowsNorSlidesUntilHeComesBack)
{
    guide->say("Psst, PLAYERNAME", false, true);
    harness.advance(100);
    // While away a say() still queues More, but he stays hidden and still; comeBack() starts him
    // again from the hidden place, types the current page anew and slides him in.
    guide->goAway();
    const float awayX = body().x;
    guide->say("More", false, true);
    harness.advance(3000);
    EXPECT_FALSE(body().visible);
    EXPECT_FALSE(okShown()) << "no OK button without him";
    EXPECT_EQ(body().x, awayX) << "no slide while away";

    guide->comeBack();
    EXPECT_TRUE(body().visible);
    EXPECT_EQ(body().x, offScreenX);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Psst, Ann"});
    EXPECT_FALSE(okShown()) << "the page is typed again";
    harness.advance(slideMs + 50);
    EXPECT_EQ(body().x, standingX);
    readPage();
    pressOk();
    EXPECT_EQ(spoken(), std::vector<std::string>{"More"});
}

TEST_F(PindleTest, ComingBackWhenNotAwayChangesNothing)
{
    guide->say("Hi", false, true);
    harness.advance(slideMs + 50);
    // When he is not away this changes nothing, neither his place nor the typed page.
    guide->comeBack();
    EXPECT_EQ(body().x, standingX) << "not put back off the screen";
    readPage();
    EXPECT_TRUE(okShown());
}

TEST_F(PindleTest, BackWithNothingToSayHeStaysHidden)
{
    guide->say("Psst", false, true);
    guide->goAway();
    // Pages cleared while away: coming back he finds nothing to say and stays hidden.
    guide->clearQueue();
    guide->comeBack();
    harness.advance(3000);
    EXPECT_FALSE(body().visible);
    EXPECT_FALSE(okShown()) << "no OK button for a page no longer there";
}

TEST_F(PindleTest, LooksAsideForAWhile)
{
    guide->say("Hi", false, true);
    harness.advance(slideMs + 50);
    // Looking aside moves the eyes 2 left and 3 up; they are still aside at 2.5 s and back by 2.7
    // s.
    guide->lookAside(true);
    EXPECT_EQ(eyes().x, standingX + 62 - 2);
    EXPECT_EQ(eyes().y, standingY + 72 - 3);
    harness.advance(2500);
    EXPECT_EQ(eyes().x, standingX + 62 - 2);
    harness.advance(200);
    EXPECT_EQ(eyes().x, standingX + 62);
    EXPECT_EQ(eyes().y, standingY + 72);
}

TEST_F(PindleTest, BlinksForAMoment)
{
    // A blink puts the eyes in front of his body; it lasts past 550 ms and is over by 650 ms.
    guide->blink();
    EXPECT_EQ(eyes().z, guideZ + 1) << "in front of his body";
    harness.advance(550);
    EXPECT_EQ(eyes().z, guideZ + 1);
    harness.advance(100);
    EXPECT_EQ(eyes().z, guideZ - 1);
}

// A second guide beside the game's, made where a deleted one stood: the
// deleted one's timers must not touch it.
TEST_F(PindleTest, HisTimersGoWithHim)
{
    // Two guides made by hand on the game's engine, beside the game's own.
    PlayerState player(harness.saveFolder(), mainLog());
    auto first = std::make_unique<Pindle>(application(), &harness.engine(), &player);
    first->lookAside(true);
    first->blink();
    first.reset();
    // By the time of the check, 2800 ms after the first one's look and blink, its timers would
    // have run out while the second's still run; finding the second's eyes still aside shows they
    // did not act.
    harness.advance(300);
    auto second = std::make_unique<Pindle>(application(), &harness.engine(), &player);
    second->setPosition(100, 100);
    second->lookAside(true);
    second->blink();
    harness.advance(2500);
    EXPECT_TRUE(spoken().empty());
    const Scene scene = harness.scene();
    for (const SceneEntry& entry : scene.entries()) {
        // Passes over the game's own guide, whose eyes stay at the hidden place.
        if (entry.name == "pindle_eyes" && entry.x != offScreenX + 62) {
            EXPECT_EQ(entry.x, 100 + 62 - 2) << "still looking aside: the first one's timer is gone";
            EXPECT_EQ(entry.z, guideZ - 1) << "its own blink is over";
        }
    }
}

TEST_F(PindleTest, TheReviewModeQueuesEveryTextShownWhole)
{
    // Queues every known text in a fixed review order; each shows whole at once, so 50 ms is
    // enough for the OK button.
    guide->queueAllMessages();
    std::vector<std::string> pages;
    // At most ten pages, so a queue that never empties cannot keep the test running.
    for (int page = 0; page < 10 && guide->hasPages(); ++page) {
        pages.push_back(spoken().empty() ? "" : spoken().front());
        harness.advance(50);
        ASSERT_TRUE(okShown()) << "at once, not typed: " << pages.back();
        pressOk();
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"Tip one", "Tip one again", "Turntables!", "Welcome, Ann", "Game over"}))
        << "in the review order; texts missing from the table are skipped";
}

TEST(PindleIgnoredTest, SaysNothingWithTheSwitchOn)
{
    // The switch is given as a harness property; with it on, neither say() nor queueAllMessages()
    // leaves him any pages.
    ApplicationHarness harness{{"cheat_ignorePindle", "1"}};
    harness.start();
    Guide* guide = harness.application().getPindle();
    guide->say("Hello|there", false, true);
    guide->queueAllMessages();
    EXPECT_FALSE(guide->hasPages());
    harness.advance(1000);
    EXPECT_TRUE(harness.scene().texts(guideZ).empty());
}

}
