#pragma once

#include "engine/EngineOwned.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

#include <functional>
#include <memory>
#include <string>

class Button;
class Computer;
class Cover;
class Fadeable;
class Inventory;
class RareRecordsDisplay;
class TFunctor;

// The screen between two levels: the shelf of the rare records found, the
// next rare record to look for in its frame, the collection's progress and
// three buttons: next level, check your collection (the collection pages) and
// customize albums (the player's own list). The guide comes in once it has
// faded in, tells of the record to look for and may give a tip. Made once
// and kept.
class ScreenInventory : public Screen {
public:
    ScreenInventory(Roles<GameFlow, CollectionFlow, MenuFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenInventory() override;

    // The gadget's power button, check your collection (while it shows),
    // customize albums, next level; while paused, the open dialog.
    bool onMouseDown() override;
    void onMouseUp() override;
    // Only with cheat_keys: A adds albums, L plays the next level, Q quits.
    // Always 0.
    int onKey(int code) override;
    // A button hidden with its disabling stays hidden. A rare record caught
    // in play and hidden on the shelf is revealed a moment after the screen
    // shows.
    void show() override;
    void hide() override;
    // Every part from transparent white; once in, the guide comes back.
    void fadeIn() override;
    // Every part to transparent white, then the screen hides.
    void fadeOut() override;
    // Where the background stands.
    float getX() const override;
    float getY() const override;
    void setPosition(float x, float y) override;

    // The next-level button shown (once the screen shows) and enabled, or
    // hidden and disabled.
    void showButtons(bool show);
    void hideDetailsButton();
    // All three buttons, while the player's own list is asked for.
    void disableButtons();
    void enableButtons();

    // The shelf, made on first use; when it is there, its places show.
    void createRareRecordsDisplay();
    // The frame of the record to look for, on its card; no record in it yet.
    void showRecordToFind();
    // A rare record the player does not own yet, in the frame, announced by
    // the guide. None when the player owns maxRareRecords or every rare
    // picture there is: then no frame either.
    void pickRecordToFind();
    // The guide's remark: a tip, or a stroll over the screen. Not while he
    // has pages to say, nor right after skipNextTip.
    void showTip();
    void skipNextTip() { tipSkipped = true; }
    // A rare record caught in play waits for its reveal.
    bool isRevealPending() const { return revealWaiting; }
    // The record looked for was caught: it becomes the shelf's newest, and
    // there is no record to look for until the next pick.
    void resetRecordToFind();
    // The picture of the record to look for; empty when there is none.
    std::string recordToFindName() const;

    // The computer gadget, listing the collection.
    void openComputer();
    // Hidden now, deleted after the pass: its own power button closes it.
    void deleteComputer();
    void playRareChimes();

    RareRecordsDisplay* getRareRecordsDisplay() const { return rareRecords.get(); }
    Cover* getRecordToFind() const { return recordToFind.get(); }
    Computer* getComputer() const { return computer.get(); }
    Button& nextLevelButton() const { return *nextLevel; }
    Button& detailsButton() const { return *details; }
    Button& customizeAlbumsButton() const { return *customizeAlbums; }

private:
    std::unique_ptr<Button> makeButton(const std::string& imageKey, std::unique_ptr<TFunctor>& click,
        std::function<void()> operation);
    Inventory& inventory() const;
    void ensureRareRecordsDisplay();
    // Draws among the rare pictures not on the shelf; null when none loads.
    std::unique_ptr<Cover> drawRareRecord();
    void placeRecordToFind();
    void logRecordToFind() const;
    void announceRecordToFind();
    // Every part there is, for the fades.
    void forEachPart(const std::function<void(Fadeable&)>& visit);
    void fadeParts(std::uint32_t from, std::uint32_t to, std::function<void()> whenDone);
    void showButton(Button& button);

    GameFlow& gameFlow;
    CollectionFlow& collectionFlow;
    MenuFlow& menuFlow;
    EngineOwned<Sprite> background;
    std::unique_ptr<TFunctor> nextLevelClick;
    std::unique_ptr<TFunctor> detailsClick;
    std::unique_ptr<TFunctor> customizeAlbumsClick;
    std::unique_ptr<Button> nextLevel;
    std::unique_ptr<Button> details;
    std::unique_ptr<Button> customizeAlbums;
    std::unique_ptr<Computer> computer;
    // Closed by its own button, deleted once that button is done.
    std::unique_ptr<Computer> closedComputer;
    std::unique_ptr<RareRecordsDisplay> rareRecords;
    std::unique_ptr<Cover> recordToFind;
    EngineOwned<Sprite> findThisRecord;
    EngineOwned<Sprite> statsBackdrop;
    EngineOwned<Sprite> collectionProgress;
    bool tipSkipped = false;
    bool revealWaiting = false;
};
