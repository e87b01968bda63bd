#pragma once

// What the screens of a game ask of the application: the way from one level
// to the next through the inventory screen and the bonus rounds, and the
// pause with its in-game menu.
class GameFlow {
public:
    // From the inventory screen into the next level (or the bonus round in
    // its place), back into the level it was shown over, or back into the
    // level left for the main menu; with dismissGuide the guide stops
    // speaking, unless he keeps his pages.
    virtual void playGame(bool dismissGuide) = 0;
    // The inventory screen's next-level button: the next level, the guide
    // sent off.
    virtual void onNextLevel() = 0;
    // The inventory screen between levels (with the guide's tip when asked,
    // without the collection button when asked), or over a running level
    // (overlay); its next-level button leads into the next level, or back
    // into the running one.
    virtual void showInventory(bool overlay, bool hideCheckButton, bool withTip) = 0;
    // A bonus round in place of the next level: the memory round (kind 1)
    // or the level of singles (kind 2), with the game's score.
    virtual void startMiniGame(int kind) = 0;
    // The memory round is over (its own timer calls this): it goes, and the
    // next level follows with the prize code it awarded (0 for none).
    virtual void endMemoryGame(int prize) = 0;
    // The level of singles is over (its own timer calls this): it goes, its
    // score back in the game, whose next level follows.
    virtual void endModeThreeGame() = 0;
    // The in-game menu over the paused game; resuming hides it again.
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    // From the in-game menu back to the main menu; the game is kept, and
    // the next Play comes back into the level left.
    virtual void quitToMainMenu() = 0;

protected:
    ~GameFlow() = default;
};
