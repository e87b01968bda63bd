/*
 * Drives the add-albums screen that opens over the inventory screen, where a player types or
 * pastes a list id and submits it. A local album service stands in for the covers endpoint. It
 * knows one list and can be told to fail, and it records each request so that the tests can see
 * what was asked. Set-up saves a stored id for Ann and shows the inventory screen inside an idle
 * pass, as the game does. Submit cases check the service's answer, the id kept in memory and on
 * disk, the feedback shown, and whether the inventory's buttons come back.
 */
#include "app/Application.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBox.h"
#include "game/guide/Pindle.h"
#include "game/collection/ScreenInventory.h"
#include "menus/ScreenAddAlbums.h"
#include "platform/Clipboard.h"
#include "platform/EventInjector.h"
#include "shell/ScreenDeck.h"
#include "state/SaveStore.h"
#include "support/AlbumService.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

using Misbehaviour = AlbumService::Misbehaviour;

// Ann's own list id before any test changes it. Cancel and rejected submits must leave this value
// in place.
const char* const player = "Ann";
const char* const storedId = "OLDLIST";

// Feedback and guide texts are compared through the resource strings, not through literal wording.
std::string text(const std::string& key)
{
    return ResourceManager::instance().getString(key);
}

// The shipped game, its covers service pointed at a local album service
// that knows the list "MYLIST 2" with one album. The player Ann, whose own
// list is OLDLIST, is at the inventory screen.
class AddAlbumsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The album that the known list holds. The list's name contains a space, so submitting it
        // also checks that spaces pass through to the request.
        service.addAlbum({"B0101", "Artist", "Title", 300, AlbumService::Picture::normal, true, ""});
        service.addList("MYLIST 2", {"B0101"});
        // The covers endpoint is pointed at the local service, and the offline demo is switched
        // off.
        harness.useShippedData({{"aws_endpoint", service.endpoint()}, {"cheat_offlineDemo", "0"}});
        harness.startAsNewPlayer(player);
        // The id is saved as well as set, so that savedListId() reads it back from disk until a
        // submit is accepted.
        app().getInventory()->setCustomListId(storedId);
        app().saveInventory();
        // The screen between two levels, as the game flow shows it.
        inPass([this] {
            deck().getCurrent()->hide();
            deck().switchTo<ScreenInventory>();
        });
        harness.advance(1000, 50);
        // The clipboard is emptied, so the paste tests start with nothing to paste and
        // AnEmptyClipboardChangesNothing holds.
        platform::Clipboard::setText("");
    }

    Application& app() { return harness.application(); }
    ScreenDeck& deck() { return app().getScreenDeck(); }
    ScreenInventory& inventoryScreen() { return deck().get<ScreenInventory>(); }
    ScreenAddAlbums* addAlbums() { return deck().find<ScreenAddAlbums>(); }

    // As a timer or a button of the game would, inside an idle pass.
    void inPass(std::function<void()> work)
    {
        // The work runs in a zero-delay timer, and the following turn runs it inside the engine's
        // pass instead of from the test directly.
        harness.engine().addTimer(0, false, std::move(work));
        harness.turn();
    }

    // A click in the middle of the visible sprite of that name on top.
    void clickOn(const std::string& name)
    {
        // This fixture does not derive from MenuTest, so it repeats that topmost-visible search
        // here. Hidden sprites are skipped, and the highest Z wins.
        const Sprite* top = nullptr;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            if (sprite && sprite->getName() == name && sprite->isVisible() && (!top || sprite->getZ() > top->getZ()))
                top = sprite;
        }
        if (!top)
            throw std::runtime_error("no visible " + name);
        harness.click(static_cast<int>(top->getX() + top->getWidth() / 2),
            static_cast<int>(top->getY() + static_cast<float>(top->getHeight()) / 2));
    }

    void open()
    {
        clickOn("button_customizeAlbums");
        ASSERT_NE(addAlbums(), nullptr);
    }

    void type(const std::string& typed)
    {
        harness.typeText(typed);
        harness.turn();
    }

    void key(const std::string& name, unsigned modifiers = 0)
    {
        harness.pressKey(name, modifiers);
        harness.turn();
    }

    // Backspace until the box is empty.
    void clearTheBox()
    {
        // One Backspace is queued for each character of the current id, and a single turn then
        // processes all of them.
        for (std::size_t left = addAlbums()->getListId().size(); left > 0; --left)
            harness.pressKey("Backspace");
        harness.turn();
    }

    // Reads the saved inventory from disk, so a test sees what was stored and not only what is in
    // memory.
    std::string savedListId()
    {
        DebugLog log{"unused.txt"};
        SaveStore store(harness.saveFolder(), log);
        Inventory inventory;
        store.loadInventory(inventory, player);
        return inventory.getCustomListId();
    }

    bool inventoryButtonsUsable()
    {
        ScreenInventory& screen = inventoryScreen();
        // The three inventory buttons that the add-albums screen puts away. All must be both
        // enabled and visible again.
        for (Button* button : {&screen.nextLevelButton(), &screen.detailsButton(), &screen.customizeAlbumsButton()}) {
            if (!button->isEnabled() || !button->isVisible())
                return false;
        }
        return true;
    }

    std::string guideSays()
    {
        const auto* guide = dynamic_cast<const Pindle*>(app().getPindle());
        // Gives an empty text when the guide is not a Pindle.
        return guide ? guide->currentPage() : "";
    }

    AlbumService service;
    ApplicationHarness harness;
};

TEST_F(AddAlbumsTest, OpensOverTheInventoryWithTheStoredIdAndPutsItsButtonsAway)
{
    open();
    EXPECT_EQ(deck().getCurrent(), addAlbums());
    EXPECT_EQ(addAlbums()->getListId(), storedId);
    EXPECT_EQ(addAlbums()->getFeedback(), text("addAlbums_typeHere"));
    const ScreenInventory& screen = inventoryScreen();
    for (const Button* button : {&screen.nextLevelButton(), &screen.detailsButton(), &screen.customizeAlbumsButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(AddAlbumsTest, TypingTakesLettersDigitsAndSpacesAndBackspaceTakesThemBack)
{
    open();
    clearTheBox();
    EXPECT_EQ(addAlbums()->getListId(), "");
    key("Backspace");
    EXPECT_EQ(addAlbums()->getListId(), "") << "backspace on nothing";
    // Only letters, digits and spaces are kept. The hyphen, underscore and dot vanish, and so do
    // the escaped bytes at the end, which leaves "mylist20 Ab".
    type("my-list_2.0 Ab\xC3\xA9");
    EXPECT_EQ(addAlbums()->getListId(), "mylist20 Ab");
    key("Backspace");
    key("Backspace");
    EXPECT_EQ(addAlbums()->getListId(), "mylist20 ");
}

TEST_F(AddAlbumsTest, PastingAddsTheClipboardAsItIsWithTheKeyOrTheButton)
{
    open();
    clearTheBox();
    // Pasted text is not filtered the way typed text is, so the slash and hyphen survive.
    ASSERT_TRUE(platform::Clipboard::setText("R2-D2/\xC3\xA9\xE2\x82\xAC"));
    key("V", platform::EventInjector::Ctrl);
    EXPECT_EQ(addAlbums()->getListId(), "R2-D2/\xE9\x80") << "as it is, in the game's code page";
    clickOn("button_paste");
    // The paste button appends the clipboard to the box a second time and does not replace it.
    EXPECT_EQ(addAlbums()->getListId(), "R2-D2/\xE9\x80R2-D2/\xE9\x80");
}

TEST_F(AddAlbumsTest, AnEmptyClipboardChangesNothing)
{
    open();
    key("V", platform::EventInjector::Ctrl);
    clickOn("button_paste");
    EXPECT_EQ(addAlbums()->getListId(), storedId);
}

TEST_F(AddAlbumsTest, TheIdStopsAt511Characters)
{
    open();
    clearTheBox();
    // The box is filled to one character short of the capacity. Of the four extra characters
    // pasted, only the first fits.
    const std::string longId(TextBox::capacity - 1, 'a');
    ASSERT_TRUE(platform::Clipboard::setText(longId + "bcd"));
    clickOn("button_paste");
    EXPECT_EQ(addAlbums()->getListId(), longId + "b") << "cut at the box's length";
    type("z");
    EXPECT_EQ(addAlbums()->getListId().size(), std::size_t(TextBox::capacity)) << "typing adds nothing more";
    // Backspace frees one place, so one more typed character then fits.
    key("Backspace");
    type("z");
    EXPECT_EQ(addAlbums()->getListId(), longId + "z");
}

TEST_F(AddAlbumsTest, CancelLeavesTheInventoryAsItWas)
{
    open();
    clearTheBox();
    type("MYLIST 2");
    clickOn("button_profiles_cancel");
    // An extra turn lets the closing finish before the inventory screen is checked.
    harness.turn();
    EXPECT_EQ(addAlbums(), nullptr);
    EXPECT_EQ(deck().getCurrent(), &inventoryScreen());
    EXPECT_TRUE(inventoryButtonsUsable());
    EXPECT_EQ(app().getInventory()->getCustomListId(), storedId);
    EXPECT_EQ(savedListId(), storedId);
    EXPECT_TRUE(service.requests().empty()) << "nothing was asked";

    // The typed id was thrown away, so reopening shows the stored id again.
    open();
    EXPECT_EQ(addAlbums()->getListId(), storedId) << "each opening starts from the stored id";
}

// What OK (or Enter) does with the typed id and the service's answer.
struct SubmitCase {
    std::string name;
    std::string typed;
    Misbehaviour misbehaviour;
    bool byEnter;
    // Kept and the screen closed; otherwise it stays open with the feedback.
    bool kept;
    std::string feedbackKey;
};
void PrintTo(const SubmitCase& submit, std::ostream* out) { *out << submit.name; }

class AddAlbumsSubmitTest : public AddAlbumsTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(AddAlbumsSubmitTest, KeepsOnlyAListTheServiceKnows)
{
    const SubmitCase& submit = GetParam();
    service.misbehave(submit.misbehaviour);
    open();
    clearTheBox();
    type(submit.typed);
    if (submit.byEnter)
        key("Return");
    else
        clickOn("button_profiles_ok");
    // The extra turn lets the service's reply arrive and be handled.
    harness.turn();

    ASSERT_EQ(service.requests().size(), 1u) << "one list lookup";
    // The lookup carries the typed id inside a ListId element of the request body.
    EXPECT_NE(service.requests().front().body.find("<ListId>" + submit.typed + "</ListId>"), std::string::npos);
    EXPECT_FALSE(app().getCoversLoading().isWebServiceErrorShown()) << "the screen answers the player itself";
    // An accepted id replaces the stored one. Any other outcome leaves the stored id in memory and
    // on disk.
    const std::string expectedId = submit.kept ? submit.typed : storedId;
    EXPECT_EQ(app().getInventory()->getCustomListId(), expectedId);
    EXPECT_EQ(savedListId(), expectedId);
    if (submit.kept) {
        EXPECT_EQ(addAlbums(), nullptr);
        EXPECT_EQ(deck().getCurrent(), &inventoryScreen());
        EXPECT_TRUE(inventoryButtonsUsable());
        EXPECT_EQ(guideSays(), text("pindle_albumsAdded"));
    } else {
        ASSERT_NE(addAlbums(), nullptr) << "the screen stays";
        EXPECT_EQ(deck().getCurrent(), addAlbums());
        EXPECT_EQ(addAlbums()->getFeedback(), text(submit.feedbackKey));
        EXPECT_EQ(addAlbums()->getListId(), submit.typed) << "with the typed text";
        EXPECT_FALSE(inventoryButtonsUsable());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AddAlbumsSubmitTest,
    ::testing::Values(SubmitCase{"AKnownListByOk", "MYLIST 2", Misbehaviour::none, false, true, ""},
        SubmitCase{"AKnownListByEnter", "MYLIST 2", Misbehaviour::none, true, true, ""},
        SubmitCase{"AnUnknownList", "NOSUCHLIST", Misbehaviour::none, false, false, "addAlbums_invalidID"},
        SubmitCase{"TheEmptyId", "", Misbehaviour::none, true, false, "addAlbums_invalidID"},
        SubmitCase{"TheServiceFails", "MYLIST 2", Misbehaviour::httpError, false, false,
            "addAlbums_connectionError"},
        SubmitCase{"TheReplyIsNoXml", "MYLIST 2", Misbehaviour::notXml, true, false, "addAlbums_connectionError"}),
    CaseName());

TEST_F(AddAlbumsTest, AnInvalidIdCanBeCorrectedAndKept)
{
    open();
    // Typing appends to the stored id, giving "OLDLISTX". The service does not know that list, so
    // the id is rejected.
    type("X");
    key("Return");
    EXPECT_EQ(addAlbums()->getFeedback(), text("addAlbums_invalidID"));
    clearTheBox();
    type("MYLIST 2");
    key("Return");
    harness.turn();
    EXPECT_EQ(addAlbums(), nullptr);
    EXPECT_EQ(savedListId(), "MYLIST 2");
}

TEST_F(AddAlbumsTest, Screenshots)
{
    const std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    open();
    clearTheBox();
    type("MYLIST 2");
    harness.advance(600);
    EXPECT_TRUE(savePng(folder / "menu_add_albums.png", harness.frame()));
    EXPECT_TRUE(harness.scene().find("MYLIST 2")) << "the typed id shows";
    // Appending 9 gives "MYLIST 29", which the service does not know, so the second picture shows
    // the invalid-id feedback.
    type("9");
    key("Return");
    harness.advance(600);
    EXPECT_TRUE(savePng(folder / "menu_add_albums_invalid.png", harness.frame()));
}

}
