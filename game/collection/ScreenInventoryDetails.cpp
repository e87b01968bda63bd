/*
 * The collection pages screen: shows the player's collected albums, taken from
 * inventory.albumCounts in pages of coversPerPage on a grid of coversPerRow. loadPage asks
 * albumCovers for the page's item keys, then buildPage makes covers from files, skipping those
 * that fail to load, and selects the first. A click on a cover moves the halo and the artist and
 * album labels to it, and buy opens the store page of the selected cover. Fading out ends with
 * collectionFlow deleting the screen. The constructor loads no page; reload does.
 */
#include "game/collection/ScreenInventoryDetails.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/SignalButton.h"
#include "game/pieces/Cover.h"
#include "game/pieces/MissingCoverException.h"
#include "menus/MainMenuButton.h"
#include "state/Inventory.h"
#include "state/PlayerState.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t labelColour = 0xFFFFFFFF;
constexpr std::uint32_t clearWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
// Used both to cut the profile name and to wrap the album label.
constexpr int albumWrapWidth = 170;
// The name the page's covers request goes by: only its item keys count.
const char* const pageRequestName = "unused";

// The web's name of a collected album: "ASIN-genre".
std::string itemKeyOf(const std::string& inventoryKey)
{
    // Joins the key's third field and its genre with a dash: third field X and genre rock give
    // "X-rock".
    return thirdFieldFromKey(inventoryKey) + "-" + genreFromKey(inventoryKey);
}

}

// The back button sits at the next-level button's z. The other controls, the labels, the halo and
// the title sit one step above the background.
ScreenInventoryDetails::ScreenInventoryDetails(
    Roles<CollectionFlow, AlbumCovers, GameFlow, MenuFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , collectionFlow(roles.get<CollectionFlow>())
    , albumCovers(roles.get<AlbumCovers>())
    , gameFlow(roles.get<GameFlow>())
    , menuFlow(roles.get<MenuFlow>())
    , background(engineOwned(engine, engine->addSpriteByKey("inventoryDetailsBackground")))
    , backButton(registered(std::make_unique<MainMenuButton>(engine, "button_back",
                                    [this] { collectionFlow.closeInventoryDetails(); }),
          propertyInt("z_button_nextLevel")))
    , inventory(player->getInventory())
    , halo(engineOwned(engine, engine->addSpriteByKey("cover_halo")))
{
    const int z = propertyInt("z_background") + 1;
    background->setZ(z - 1);
    screenSprite = background.get();
    halo->setZ(z);
    halo->hide();
    BitmapFont* bold = engine->addFontByKey("font_statsBold");
    profileLabel = makeLabel(bold, z);
    // The name alone, under the panel's "COLLECTION OF"; a long one is cut
    // to the panel's width.
    profileLabel->setText(profileLabel->fitted(player->getCurrentProfileName(), albumWrapWidth));
    artistLabel = makeLabel(bold, z);
    albumLabel = makeLabel(engine->addFontByKey("font_stats"), z);
    albumLabel->setWrapWidth(albumWrapWidth);
    buyButton = registered(std::make_unique<SignalButton>(engine, "button_buy", [this] { onBuy(); }), z);
    previousButton = registered(
        std::make_unique<SignalButton>(engine, "button_inventory_previous", [this] { previousPage(); }), z);
    nextButton = registered(std::make_unique<SignalButton>(engine, "button_inventory_next", [this] { nextPage(); }), z);
    previousButton->setVisibilityFollowsEnabling(true);
    nextButton->setVisibilityFollowsEnabling(true);
    title = engineOwned(engine, engine->addSpriteByKey("inventoryDetailsTitle"));
    title->setZ(z);
    logo = engineOwned(engine, engine->addSpriteByKey("poweredByAmazon"));
    logo->setZ(z);
    // Places every part at its property offset from the origin.
    setPosition(0, 0);
}

// The covers go before the rest; the buttons let go of the engine
// themselves, the sprites go back to it with their owners.
ScreenInventoryDetails::~ScreenInventoryDetails()
{
    deletePage();
}

// Adds the control to the engine, sets its z and hands the same pointer back, so it can be used in
// the initializer list.
template <class Kind>
std::unique_ptr<Kind> ScreenInventoryDetails::registered(std::unique_ptr<Kind> button, int z)
{
    engine->addControl(button.get());
    button->setZ(z);
    return button;
}

std::unique_ptr<Label> ScreenInventoryDetails::makeLabel(BitmapFont* font, int z)
{
    auto label = std::make_unique<Label>(engine, font, labelColour);
    label->setDropShadow(false);
    label->setZ(z);
    return label;
}

void ScreenInventoryDetails::reload()
{
    // Keeps firstIndex, so the current page is loaded again.
    loadPage();
}

void ScreenInventoryDetails::nextPage()
{
    // With 8 per page and 20 albums, the first index goes 0, 8, 16; from 16, 16 + 8 ≥ 20, so the
    // call does nothing.
    if (firstIndex + coversPerPage >= albumCount())
        return;
    firstIndex += coversPerPage;
    loadPage();
}

void ScreenInventoryDetails::previousPage()
{
    // Clamps at 0; on the first page this reloads the first page.
    firstIndex = std::max(firstIndex - coversPerPage, 0);
    loadPage();
}

void ScreenInventoryDetails::onBuy()
{
    // Does nothing until a cover is selected.
    if (selectedCover)
        albumCovers.openStorePage(selectedCover->thirdField());
}

void ScreenInventoryDetails::showCoverInfo(Cover& cover)
{
    // The halo is placed one pixel above and to the left of the cover.
    halo->setPosition(cover.getX() - 1, cover.getY() - 1);
    halo->show();
    artistLabel->setText(cover.artist());
    albumLabel->setText(cover.album());
    selectedCover = &cover;
}

// Asking the service for no albums at all would only fail: an empty page
// is built at once.
void ScreenInventoryDetails::loadPage()
{
    std::vector<std::string> itemKeys;
    for (const std::string& key : albumKeysFrom(firstIndex, coversPerPage))
        itemKeys.push_back(itemKeyOf(key));
    // The request goes out, then buildPage runs at once without waiting for it.
    if (!itemKeys.empty())
        albumCovers.showLoadingCovers(pageRequestName, 0, false, std::move(itemKeys));
    buildPage();
}

void ScreenInventoryDetails::buildPage()
{
    deletePage();
    int position = 0;
    // Walks from firstIndex to the end rather than one page, so an album whose cover fails to load
    // is replaced by a later one. With 8 per page and album 3 missing, the ninth key fills the
    // last slot. position counts only the covers placed.
    for (const std::string& key : albumKeysFrom(firstIndex, albumCount())) {
        if (position >= coversPerPage)
            break;
        try {
            covers.push_back(Cover::fromFile(engine, coverNameFromKey(key), genreFromKey(key), false));
        } catch (const MissingCoverException&) {
            continue;
        }
        placeCover(*covers.back(), position++);
    }
    if (covers.empty())
        halo->hide();
    else
        showCoverInfo(*covers.front());
    // The page buttons follow firstIndex, not the number of covers actually placed.
    showPageButton(*previousButton, firstIndex >= 1);
    showPageButton(*nextButton, firstIndex + coversPerPage < albumCount());
}

void ScreenInventoryDetails::deletePage()
{
    // The selection is cleared before the covers it points into are destroyed.
    selectedCover = nullptr;
    covers.clear();
}

void ScreenInventoryDetails::placeCover(Cover& cover, int position)
{
    // With 4 per row, position 5 gives column 1, row 1.
    const int column = position % coversPerRow;
    const int row = position / coversPerRow;
    cover.setPosition(propertyFloat("inventoryDetails_covers_x")
            + static_cast<float>(column) * propertyFloat("inventoryDetails_covers_spacing_x"),
        propertyFloat("inventoryDetails_covers_y")
            + static_cast<float>(row) * propertyFloat("inventoryDetails_covers_spacing_y"));
}

void ScreenInventoryDetails::showPageButton(SignalButton& button, bool shown)
{
    if (shown)
        button.showAndEnable();
    else
        button.hideAndDisable();
}

int ScreenInventoryDetails::albumCount() const
{
    return static_cast<int>(inventory.albumCounts.size());
}

std::vector<std::string> ScreenInventoryDetails::albumKeysFrom(int index, int count) const
{
    std::vector<std::string> keys;
    // An index at or past the end gives an empty list rather than advancing past the end.
    if (index >= albumCount())
        return keys;
    // Steps index entries from the start, then takes up to count keys in the container's iteration
    // order.
    for (auto album = std::next(inventory.albumCounts.begin(), index);
         album != inventory.albumCounts.end() && static_cast<int>(keys.size()) < count; ++album)
        keys.push_back(album->first);
    return keys;
}

bool ScreenInventoryDetails::onMouseDown()
{
    if (paused)
        return Screen::onMouseDown();
    const platform::Point mouse = engine->getMousePosition();
    const auto pointX = static_cast<float>(mouse.x);
    const auto pointY = static_cast<float>(mouse.y);
    for (const std::unique_ptr<Cover>& cover : covers) {
        // A point rectangle hit-tests the mouse; the first cover hit is selected, and the buttons
        // are not asked.
        if (cover->intersectsRect(pointX, pointY, pointX, pointY)) {
            showCoverInfo(*cover);
            return true;
        }
    }
    // The page buttons are asked only while enabled. Short-circuiting stops at the first button
    // that takes the press.
    return buyButton->onMouseDown(mouse.x, mouse.y)
        || (previousButton->isEnabled() && previousButton->onMouseDown(mouse.x, mouse.y))
        || (nextButton->isEnabled() && nextButton->onMouseDown(mouse.x, mouse.y))
        || backButton->onMouseDown(mouse.x, mouse.y);
}

void ScreenInventoryDetails::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    // Only the pressed button clicks, and its click may load another page:
    // the others are not asked after it.
    for (SignalButton* button : {static_cast<SignalButton*>(backButton.get()), buyButton.get(), previousButton.get(),
             nextButton.get()}) {
        if (button->onMouseUp(mouse.x, mouse.y))
            return;
    }
}

int ScreenInventoryDetails::onKey(int code)
{
    if (propertyInt("cheat_keys") != 1)
        return 0;
    if (code == 'L' || code == 'l')
        gameFlow.playGame(true);
    else if (code == 'Q' || code == 'q')
        menuFlow.quit();
    return 0;
}

void ScreenInventoryDetails::show()
{
    Screen::show();
    background->show();
    backButton->show();
    for (const std::unique_ptr<Cover>& cover : covers)
        cover->show();
    halo->show();
    for (Label* label : {profileLabel.get(), artistLabel.get(), albumLabel.get()})
        label->show();
    for (SignalButton* button : {buyButton.get(), previousButton.get(), nextButton.get()})
        button->show();
    title->show();
    logo->show();
}

void ScreenInventoryDetails::hide()
{
    Screen::hide();
    background->hide();
    backButton->hide();
    for (const std::unique_ptr<Cover>& cover : covers)
        cover->hide();
    halo->hide();
    for (Label* label : {profileLabel.get(), artistLabel.get(), albumLabel.get()})
        label->hide();
    for (SignalButton* button : {buyButton.get(), previousButton.get(), nextButton.get()})
        button->hide();
    title->hide();
    logo->hide();
}

std::vector<Fadeable*> ScreenInventoryDetails::fadingParts() const
{
    // The background comes first; labels fade through their text sprites.
    std::vector<Fadeable*> parts = {background.get(), backButton.get()};
    for (const std::unique_ptr<Cover>& cover : covers)
        parts.push_back(cover.get());
    parts.push_back(halo.get());
    for (Label* label : {profileLabel.get(), artistLabel.get(), albumLabel.get()})
        parts.push_back(label->getTextSprite());
    for (SignalButton* button : {buyButton.get(), previousButton.get(), nextButton.get()})
        parts.push_back(button);
    parts.push_back(title.get());
    parts.push_back(logo.get());
    return parts;
}

void ScreenInventoryDetails::fadeIn()
{
    // Nothing runs after the fade in.
    fadeParts(clearWhite, opaqueWhite, {});
}

void ScreenInventoryDetails::fadeOut()
{
    // Deleting the screen is the last thing done for it, so it waits for the background's fade to
    // end.
    fadeParts(opaqueWhite, clearWhite, [this] { collectionFlow.deleteInventoryDetails(); });
}

void ScreenInventoryDetails::fadeParts(std::uint32_t from, std::uint32_t to, const std::function<void()>& whenDone)
{
    const float speed = propertyFloat("fadeSpeed");
    for (Fadeable* part : fadingParts()) {
        part->setColour(from);
        // Only the background's fade carries whenDone; every other part gets an empty function, so
        // the callback runs once.
        part->fade(to, speed, part == background.get() ? whenDone : std::function<void()>());
    }
}

void ScreenInventoryDetails::setPosition(float x, float y)
{
    // The covers and halo are not moved here: placeCover and showCoverInfo place them from
    // absolute properties and cover positions.
    Screen::setPosition(x, y);
    background->setPosition(x, y);
    backButton->setPosition(x + propertyFloat("button_closeInventoryDetails_x"),
        y + propertyFloat("button_closeInventoryDetails_y"));
    title->setPosition(x + propertyFloat("inventoryDetailsTitle_x"), y + propertyFloat("inventoryDetailsTitle_y"));
    profileLabel->setPosition(x + propertyFloat("inventoryDetails_profileName_x"),
        y + propertyFloat("inventoryDetails_profileName_y"));
    artistLabel->setPosition(x + propertyFloat("inventoryDetails_artistName_x"),
        y + propertyFloat("inventoryDetails_artistName_y"));
    albumLabel->setPosition(x + propertyFloat("inventoryDetails_albumName_x"),
        y + propertyFloat("inventoryDetails_albumName_y"));
    buyButton->setPosition(x + propertyFloat("inventoryDetails_buttonBuy_x"),
        y + propertyFloat("inventoryDetails_buttonBuy_y"));
    previousButton->setPosition(x + propertyFloat("inventoryDetails_buttonPrevious_x"),
        y + propertyFloat("inventoryDetails_buttonPrevious_y"));
    nextButton->setPosition(x + propertyFloat("inventoryDetails_buttonNext_x"),
        y + propertyFloat("inventoryDetails_buttonNext_y"));
    logo->setPosition(x + propertyFloat("poweredByAmazon_x"), y + propertyFloat("poweredByAmazon_y"));
}
