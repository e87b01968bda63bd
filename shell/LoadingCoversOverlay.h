#pragma once

#include <string>

class Engine;
class Sprite;
class TextSprite;

// What covers the screen while album covers load: a background, its text, a
// progress bar that fills cover by cover and a spinner. When the web service
// fails, the same background and text become the backdrop of the error
// dialog. The engine owns the sprites; the overlay only points at them.
class LoadingCoversOverlay {
public:
    explicit LoadingCoversOverlay(Engine* engine);
    LoadingCoversOverlay(const LoadingCoversOverlay&) = delete;
    LoadingCoversOverlay& operator=(const LoadingCoversOverlay&) = delete;

    // Made anew (any overlay still up goes first), the bar empty.
    void show();
    // The background, the text and the bar fade out and go; the spinner goes
    // at once.
    void fadeAway();
    bool isShown() const { return bar != nullptr; }

    // A fetch of total covers begins: none of them done.
    void startProgress(int total);
    // One more cover done, never more than the total. False when no bar is
    // up to show it.
    bool advanceProgress();
    // Done of total; 0 while the total is 0.
    float progressFraction() const;

    // The in-game menu's background with the error picture on it; the
    // spinner hides. An overlay that is not up is made first.
    void showError();
    // The same background with this text where the picture stands, wrapped
    // to its width: what failed on this computer, not at the service.
    void showLocalError(const std::string& message);
    // The z of the text picture: the dialog's buttons go above it.
    int textZ() const;

private:
    void removeSprites();
    void removeMessage();

    Engine* engine;
    Sprite* background = nullptr;
    Sprite* text = nullptr;
    Sprite* bar = nullptr;
    Sprite* spinner = nullptr;
    TextSprite* message = nullptr;
    int total = 0;
    int done = 0;
};
