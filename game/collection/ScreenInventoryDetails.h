#pragma once

#include "engine/EngineOwned.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class Cover;
class Fadeable;
class Inventory;
class Label;
class MainMenuButton;
class SignalButton;
class Sprite;

// The player's collection, eight covers a page in two rows of four, in the
// order of the inventory's album keys (genre, artist, album). A click on a
// cover shows its artist and album; the buy button opens its page in the
// online store. Before a page shows, the covers it lacks are downloaded
// while the loading overlay is up. Made anew at each opening: it starts at
// the first page, and is deleted once it has faded out.
class ScreenInventoryDetails : public Screen {
public:
    static constexpr int coversPerPage = 8;
    static constexpr int coversPerRow = 4;

    ScreenInventoryDetails(
        Roles<CollectionFlow, AlbumCovers, GameFlow, MenuFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenInventoryDetails() override;

    // The page at the current first album.
    void reload();
    // The following eight albums, when there are any.
    void nextPage();
    // The eight albums before, or the first page again.
    void previousPage();
    // The selected album's store page.
    void onBuy();
    // The halo around the cover, its artist and album beside the page.
    void showCoverInfo(Cover& cover);
    // The page's covers downloaded where missing, then the page built.
    void loadPage();
    // The page from the cover files there are: an album without one is
    // left out and the next takes its place.
    void buildPage();

    // A cover under the point is selected; otherwise the buttons get the
    // press (previous and next only while enabled).
    bool onMouseDown() override;
    void onMouseUp() override;
    int onKey(int code) override;
    void show() override;
    void hide() override;
    void fadeIn() override;
    // Once faded out the screen is deleted.
    void fadeOut() override;
    void setPosition(float x, float y) override;

    const std::vector<std::unique_ptr<Cover>>& pageCovers() const { return covers; }
    const Cover* getSelectedCover() const { return selectedCover; }
    int getFirstIndex() const { return firstIndex; }

private:
    // Registered with the engine as a control, at z.
    template <class Kind>
    std::unique_ptr<Kind> registered(std::unique_ptr<Kind> button, int z);
    std::unique_ptr<Label> makeLabel(BitmapFont* font, int z);
    int albumCount() const;
    // The page's albums from the first index on: one inventory key each.
    std::vector<std::string> albumKeysFrom(int index, int count) const;
    void deletePage();
    void placeCover(Cover& cover, int position);
    void showPageButton(SignalButton& button, bool shown);
    // Every part that shows and fades with the screen.
    std::vector<Fadeable*> fadingParts() const;
    // All from one colour to the other; the background's fade ends with
    // whenDone.
    void fadeParts(std::uint32_t from, std::uint32_t to, const std::function<void()>& whenDone);

    CollectionFlow& collectionFlow;
    AlbumCovers& albumCovers;
    GameFlow& gameFlow;
    MenuFlow& menuFlow;
    EngineOwned<Sprite> background;
    std::unique_ptr<MainMenuButton> backButton;
    Inventory& inventory;
    std::vector<std::unique_ptr<Cover>> covers;
    EngineOwned<Sprite> halo;
    std::unique_ptr<Label> profileLabel;
    std::unique_ptr<Label> artistLabel;
    std::unique_ptr<Label> albumLabel;
    std::unique_ptr<SignalButton> buyButton;
    std::unique_ptr<SignalButton> previousButton;
    std::unique_ptr<SignalButton> nextButton;
    Cover* selectedCover = nullptr;
    int firstIndex = 0;
    EngineOwned<Sprite> title;
    EngineOwned<Sprite> logo;
};
