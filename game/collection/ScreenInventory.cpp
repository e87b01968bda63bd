/*
 * The between-levels screen: a background, three buttons, a collection progress sprite, a shelf of
 * rare records made on first use, a framed cover of the next rare record to look for, and an
 * optional computer gadget. The constructor makes the background, buttons and progress sprite,
 * then calls setPosition(0, 0) so each part sits at its property offset from the background. Each
 * button runs a flow role's operation through an ApplicationCall that the screen keeps alive.
 * Mouse presses go to the computer first, then to the visible details button, then to customize
 * albums and next level. Fades give the completion callback to the background's fade only, and
 * timers delay the reveal of a caught rare record and the deletion of a closed computer.
 */
#include "game/collection/ScreenInventory.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TFunctor.h"
#include "engine/Utilities.h"
#include "engine/ui/Button.h"
#include "game/collection/Computer.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/pieces/DealContext.h"
#include "game/pieces/MissingCoverException.h"
#include "game/collection/RareRecordsDisplay.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"
#include "state/Genre.h"
#include "state/PlayerState.h"

#include <functional>
#include <sstream>
#include <utility>

namespace {

constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
// Above this draw of 1 to 100 the guide strolls instead of giving a tip.
constexpr int strollAbove = 80;
// From the screen's showing to the reveal of a rare record caught in play.
constexpr std::uint32_t revealDelayMs = 1500;
// Passed to slideOver as the length of the guide's stroll.
constexpr float strollMs = 700;

// A button's click: one operation of the application.
class ApplicationCall : public TFunctor {
public:
    // Lets a lambda stand where a Button expects a TFunctor; the int argument of a click is
    // ignored.
    explicit ApplicationCall(std::function<void()> operation)
        : operation(std::move(operation))
    {
    }

    void operator()(int) override { operation(); }
    // Forwards to operator(), so both entry points run the same operation.
    void invoke(int argument) override { (*this)(argument); }

private:
    std::function<void()> operation;
};

// Deals the one rare picture chosen for the player to look for.
class ChosenRareRecord : public DealContext {
public:
    // Reports an empty custom list id and the chosen picture as the record to find.
    explicit ChosenRareRecord(std::string picture)
        : picture(std::move(picture))
    {
    }

    std::string customListId() const override { return ""; }
    std::string recordToFindName() const override { return picture; }

private:
    std::string picture;
};

// The profile's music style as a cover's genre preference; a style that
// names no genre leaves the genre to chance.
std::string genrePreference(const std::string& style)
{
    // Passes "random", "i love it all!" and any genre name through unchanged; any other style,
    // such as one no genre matches, gives the empty string.
    if (style == "random" || style == "i love it all!" || isGenreName(style))
        return style;
    return "";
}

template <class Value>
std::string numberText(Value value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Writes five log lines, one for each of z, x, y and the two scales, each prefixed with the label.
void logPlacement(const std::string& label, const Sprite& sprite)
{
    mainLog().writeString(label + " z:" + numberText(sprite.getZ()));
    mainLog().writeString(label + " x:" + numberText(sprite.getX()));
    mainLog().writeString(label + " y:" + numberText(sprite.getY()));
    mainLog().writeString(label + " x scale:" + numberText(sprite.getScaleX()));
    mainLog().writeString(label + " y scale:" + numberText(sprite.getScaleY()));
}

}

// The background is made first because it is the screenSprite and the origin for every other part;
// the progress sprite is placed one z step above it; the shelf and the frame are not made here.
ScreenInventory::ScreenInventory(
    Roles<GameFlow, CollectionFlow, MenuFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , gameFlow(roles.get<GameFlow>())
    , collectionFlow(roles.get<CollectionFlow>())
    , menuFlow(roles.get<MenuFlow>())
    , background(engineOwned(engine, engine->addSpriteByKey("inventoryBackground")))
{
    background->setZ(propertyInt("z_background"));
    screenSprite = background.get();
    nextLevel = makeButton("button_nextLevel", nextLevelClick, [this] { gameFlow.onNextLevel(); });
    details = makeButton("button_checkYourInventory", detailsClick, [this] { collectionFlow.showInventoryDetails(); });
    customizeAlbums = makeButton("button_customizeAlbums", customizeAlbumsClick, [this] { collectionFlow.showAddAlbums(); });
    collectionProgress = engineOwned(engine, engine->addSpriteByKey("collectionProgress"));
    collectionProgress->setZ(propertyInt("z_background") + 1);
    // Lays out the buttons and the progress sprite at their property offsets from the origin.
    setPosition(0, 0);
}

ScreenInventory::~ScreenInventory() = default;

// The functor is stored in the caller's click field before the Button gets its raw pointer. The
// click fields are declared before the buttons, so the buttons are destroyed first. All three
// buttons share the z of z_button_nextLevel.
std::unique_ptr<Button> ScreenInventory::makeButton(const std::string& imageKey, std::unique_ptr<TFunctor>& click,
    std::function<void()> operation)
{
    click = std::make_unique<ApplicationCall>(std::move(operation));
    auto button = std::make_unique<Button>(engine, imageKey, click.get());
    // Hidden while it cannot be used.
    button->setVisibilityFollowsEnabling(true);
    button->setZ(propertyInt("z_button_nextLevel"));
    engine->addControl(button.get());
    return button;
}

Inventory& ScreenInventory::inventory() const
{
    return player->getInventory();
}

bool ScreenInventory::onMouseDown()
{
    if (paused)
        return Screen::onMouseDown();
    const platform::Point mouse = engine->getMousePosition();
    // The computer is asked first, so the gadget takes a press before the buttons under it.
    if (computer && computer->onMouseDown(mouse.x, mouse.y))
        return true;
    // hideDetailsButton hides without disabling, so visibility is what keeps a hidden details
    // button from taking presses.
    if (details->isVisible() && details->onMouseDown(mouse.x, mouse.y))
        return true;
    // Short-circuits: next level is asked only when customize albums did not take the press.
    return customizeAlbums->onMouseDown(mouse.x, mouse.y) || nextLevel->onMouseDown(mouse.x, mouse.y);
}

void ScreenInventory::onMouseUp()
{
    if (paused) {
        Screen::onMouseUp();
        return;
    }
    // A click may close the gadget or switch screens: nothing is asked after
    // the first button that takes the release.
    const platform::Point mouse = engine->getMousePosition();
    if (computer && computer->onMouseUp(mouse.x, mouse.y))
        return;
    if (details->isVisible() && details->onMouseUp(mouse.x, mouse.y))
        return;
    if (!customizeAlbums->onMouseUp(mouse.x, mouse.y))
        nextLevel->onMouseUp(mouse.x, mouse.y);
}

int ScreenInventory::onKey(int code)
{
    if (propertyInt("cheat_keys") != 1)
        return 0;
    if (code == 'A' || code == 'a')
        collectionFlow.showAddAlbums();
    else if (code == 'L' || code == 'l')
        gameFlow.playGame(true);
    else if (code == 'Q' || code == 'q')
        menuFlow.quit();
    return 0;
}

void ScreenInventory::show()
{
    Screen::show();
    background->show();
    // The card behind the frame shows only with the frame.
    if (statsBackdrop)
        statsBackdrop->setVisible(findThisRecord != nullptr);
    if (recordToFind)
        recordToFind->show();
    if (findThisRecord)
        findThisRecord->show();
    showButton(*nextLevel);
    showButton(*details);
    showButton(*customizeAlbums);
    collectionProgress->show();
    if (rareRecords)
        rareRecords->showSlots();
    if (recordToFind)
        mainLog().writeString("RareToLookFor z:" + numberText(recordToFind->getZ()));
    // revealWaiting keeps a second show() within the delay from starting a second timer. The
    // callback checks concealedIndex again because the shelf may have changed during the 1500 ms.
    if (rareRecords && rareRecords->concealedIndex() >= 0 && !revealWaiting) {
        revealWaiting = true;
        timers.after(revealDelayMs, [this] {
            revealWaiting = false;
            if (rareRecords->concealedIndex() >= 0)
                rareRecords->revealFound(*this);
        });
    }
}

void ScreenInventory::showButton(Button& button)
{
    if (button.isEnabled())
        button.show();
}

// Hides every part, whatever its enabled state; the computer is left as it is.
void ScreenInventory::hide()
{
    Screen::hide();
    background->hide();
    if (statsBackdrop)
        statsBackdrop->hide();
    if (recordToFind)
        recordToFind->hide();
    if (findThisRecord)
        findThisRecord->hide();
    nextLevel->hide();
    details->hide();
    customizeAlbums->hide();
    collectionProgress->hide();
    if (rareRecords)
        rareRecords->hideSlots();
}

// The background is left out: fadeParts fades it separately so that it alone carries the
// completion callback. Parts not yet made are skipped.
void ScreenInventory::forEachPart(const std::function<void(Fadeable&)>& visit)
{
    if (statsBackdrop)
        visit(*statsBackdrop);
    visit(*nextLevel);
    visit(*details);
    visit(*customizeAlbums);
    if (findThisRecord)
        visit(*findThisRecord);
    if (recordToFind)
        visit(*recordToFind);
    if (rareRecords)
        visit(*rareRecords);
    visit(*collectionProgress);
}

void ScreenInventory::fadeParts(std::uint32_t from, std::uint32_t to, std::function<void()> whenDone)
{
    // Every part is first set to the start colour, then faded at fadeSpeed. whenDone goes only
    // with the background's fade, so it runs once.
    const float speed = propertyFloat("fadeSpeed");
    forEachPart([from, to, speed](Fadeable& part) {
        part.setColour(from);
        part.fadeTo(to, speed);
    });
    background->setColour(from);
    background->fade(to, speed, std::move(whenDone));
}

void ScreenInventory::fadeIn()
{
    fadeParts(transparentWhite, opaqueWhite, [this] {
        // Pairs with the goAway in announceRecordToFind: the guide returns once the background has
        // faded in.
        if (Guide* guide = application->getPindle())
            guide->comeBack();
    });
}

void ScreenInventory::fadeOut()
{
    // The parts are hidden only when the background's fade ends.
    fadeParts(opaqueWhite, transparentWhite, [this] { hide(); });
}

float ScreenInventory::getX() const
{
    // The screen's position is the background's.
    return background->getX();
}

float ScreenInventory::getY() const
{
    return background->getY();
}

void ScreenInventory::setPosition(float x, float y)
{
    Screen::setPosition(x, y);
    background->setPosition(x, y);
    // The shelf gets the same origin. The card, the frame and the record to look for are placed at
    // absolute property positions elsewhere, so they do not move here.
    if (rareRecords)
        rareRecords->setPosition(x, y);
    nextLevel->setPosition(x + propertyFloat("button_nextLevel_x"), y + propertyFloat("button_nextLevel_y"));
    customizeAlbums->setPosition(x + propertyFloat("button_customizeAlbums_x"),
        y + propertyFloat("button_customizeAlbums_y"));
    details->setPosition(x + propertyFloat("button_inventoryDetails_x"),
        y + propertyFloat("button_inventoryDetails_y"));
    collectionProgress->setPosition(x + propertyFloat("collectionProgress_x"),
        y + propertyFloat("collectionProgress_y"));
}

void ScreenInventory::showButtons(bool show)
{
    // Before the screen is shown, the button is only enabled; showButton then makes it visible at
    // the next show().
    if (!show)
        nextLevel->hideAndDisable();
    else if (shown)
        nextLevel->showAndEnable();
    else
        nextLevel->enable();
}

void ScreenInventory::hideDetailsButton()
{
    // Left enabled; the next show() makes it visible again.
    details->hide();
}

void ScreenInventory::disableButtons()
{
    nextLevel->hideAndDisable();
    details->hideAndDisable();
    customizeAlbums->hideAndDisable();
}

void ScreenInventory::enableButtons()
{
    // Shows the buttons even while the screen itself is hidden, unlike showButtons.
    nextLevel->showAndEnable();
    details->showAndEnable();
    customizeAlbums->showAndEnable();
}

// Made with the player's inventory and placed at the background's position, so a shelf made after
// a move still lines up.
void ScreenInventory::ensureRareRecordsDisplay()
{
    if (rareRecords)
        return;
    rareRecords = std::make_unique<RareRecordsDisplay>(engine, &inventory());
    rareRecords->setPosition(getX(), getY());
}

void ScreenInventory::createRareRecordsDisplay()
{
    // A newly made shelf is not shown here.
    if (rareRecords)
        rareRecords->showSlots();
    else
        ensureRareRecordsDisplay();
}

// Drops the old cover and frame. The card is made once and kept; the frame is rebuilt on each call
// and placed one z step above the card, which sits at z_overlay + 1.
void ScreenInventory::showRecordToFind()
{
    recordToFind.reset();
    findThisRecord.reset();
    if (!statsBackdrop) {
        statsBackdrop = engineOwned(engine, engine->addSpriteByKey("stats_bg"));
        statsBackdrop->setPosition(propertyFloat("stats_bg_x"), propertyFloat("stats_bg_y"));
        statsBackdrop->setZ(propertyInt("z_overlay") + 1);
        statsBackdrop->setColour(opaqueWhite);
    }
    statsBackdrop->show();
    findThisRecord = engineOwned(engine, engine->addSpriteByKey("findThisRecord"));
    findThisRecord->setPosition(propertyIntAsFloat("findThisRecord_x"),
        propertyIntAsFloat("findThisRecord_y"));
    findThisRecord->setZ(statsBackdrop->getZ() + 1);
    findThisRecord->setColour(opaqueWhite);
}

void ScreenInventory::pickRecordToFind()
{
    // The shelf must exist, because drawRareRecord asks it which pictures it already holds.
    ensureRareRecordsDisplay();
    recordToFind.reset();
    // With maxRareRecords at 10 and 10 rare keys owned, nothing is drawn and recordToFind stays
    // null.
    if (static_cast<int>(inventory().rareKeys.size()) < propertyInt("maxRareRecords"))
        recordToFind = drawRareRecord();
    if (!recordToFind) {
        // Nothing left to find: no frame, no card, no announcement.
        findThisRecord.reset();
        // Relies on showRecordToFind having made the card.
        statsBackdrop->hide();
        return;
    }
    placeRecordToFind();
    logRecordToFind();
    announceRecordToFind();
}

// Drawn only among the pictures the shelf does not hold yet, so the draw
// ends also when the player owns every rare picture there is.
std::unique_ptr<Cover> ScreenInventory::drawRareRecord()
{
    std::vector<std::string> candidates;
    // Keeps only the pictures of rareGenre that the shelf does not already hold.
    for (const std::string& picture : CoverCatalogue::instance().picturesOf(genreName(rareGenre))) {
        if (!rareRecords->hasPicture(picture))
            candidates.push_back(picture);
    }
    // The first record follows the player's music style.
    const std::string preference = inventory().rareKeys.empty() ? genrePreference(inventory().musicStyle) : "";
    while (!candidates.empty()) {
        // Picks a uniform random index from 0 to size − 1.
        const auto chosen = candidates.begin() + randomInt(0, static_cast<int>(candidates.size()) - 1);
        const ChosenRareRecord context(*chosen);
        try {
            // A picture whose cover fails to load throws MissingCoverException and is erased, so
            // each candidate is tried at most once. With 3 candidates of which 2 are missing, the
            // loop makes at most 3 attempts, and the result is null only if all 3 fail.
            return std::make_unique<Cover>(engine, nullptr, &context, true, preference, false);
        } catch (const MissingCoverException&) {
            mainLog().writeString("Rare record picture missing, not looked for: " + *chosen);
        }
        candidates.erase(chosen);
    }
    return nullptr;
}

void ScreenInventory::placeRecordToFind()
{
    // The frame's property position plus the cover offset, summed as ints before the conversion to
    // float.
    recordToFind->setPosition(
        static_cast<float>(propertyInt("findThisRecord_x") + propertyInt("findThisRecord_coverOffset_x")),
        static_cast<float>(propertyInt("findThisRecord_y") + propertyInt("findThisRecord_coverOffset_y")));
    // One scale on both axes keeps the cover's proportions.
    const float scale = propertyFloat("findThisRecord_cover_scale");
    recordToFind->setScaleX(scale);
    recordToFind->setScaleY(scale);
}

void ScreenInventory::logRecordToFind() const
{
    if (findThisRecord)
        logPlacement("RareToLookForBackground", *findThisRecord);
    // The frame may be absent; the cover is always logged.
    logPlacement("RareToLookFor", *recordToFind->getSprite());
}

void ScreenInventory::announceRecordToFind()
{
    // Picks one of the messages pindle_rareRecord1 to pindle_rareRecordN, where N is
    // rareRecordMessages, and fills in the album and artist.
    const int message = randomInt(1, propertyInt("rareRecordMessages"));
    std::string text = resources().getString("pindle_rareRecord" + std::to_string(message));
    replaceAll(text, "ALBUMNAME", recordToFind->album());
    replaceAll(text, "ARTISTNAME", recordToFind->artist());
    if (Guide* guide = application->getPindle()) {
        guide->say(text, false, true);
        // He comes back with it once the screen has faded in.
        guide->goAway();
    }
}

void ScreenInventory::showTip()
{
    Guide* guide = application->getPindle();
    if (guide && !guide->hasPages() && !tipSkipped) {
        // A draw of 81 to 100 strolls, 20 chances in 100; a draw of 1 to 80 says one of tipCount
        // tips.
        if (randomInt(1, 100) > strollAbove) {
            guide->slideOver(propertyFloat("pindle_inventory_x"), propertyFloat("pindle_inventory_y"), strollMs);
        } else {
            const int tip = randomInt(1, propertyInt("tipCount"));
            guide->say(resources().getString("pindle_tip" + std::to_string(tip)), false, true);
        }
    }
    // Cleared on every call, so skipNextTip skips only the next call.
    tipSkipped = false;
}

void ScreenInventory::resetRecordToFind()
{
    ensureRareRecordsDisplay();
    recordToFind.reset();
    findThisRecord.reset();
    if (statsBackdrop)
        statsBackdrop->hide();
    // Rebuilds the shelf from the inventory after the card and frame are dropped.
    rareRecords->build();
}

std::string ScreenInventory::recordToFindName() const
{
    return recordToFind ? recordToFind->imagePath() : "";
}

void ScreenInventory::openComputer()
{
    // Only one gadget at a time; later calls keep the open one.
    if (!computer)
        computer = std::make_unique<Computer>(engine, inventory(), collectionFlow);
}

void ScreenInventory::deleteComputer()
{
    if (!computer)
        return;
    computer->hide();
    // Moved rather than destroyed, because this may run inside the computer's own button handler.
    // The 0 ms timer deletes it once that handler has returned.
    closedComputer = std::move(computer);
    timers.after(0, [this] { closedComputer.reset(); });
}

void ScreenInventory::playRareChimes()
{
    // Does nothing before the shelf is made.
    if (rareRecords)
        rareRecords->playChimes(true);
}
