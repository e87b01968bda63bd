#pragma once

#include "engine/PendingTimers.h"
#include "engine/SpriteContainer.h"
#include "shell/Guide.h"

#include <deque>
#include <memory>
#include <string>

class Button;
class CalloutBubble;
class Engine;
class GuideHost;
class PlayerState;
class SoundSample;
class Sprite;
template <class TClass>
class TSpecificFunctor;

// The guide: he slides in from the left edge, types his pages out in a
// speech bubble, waits for his OK button between them and slides off the
// left edge again after the last one. The body is the container's sprite;
// his eyes sit just behind it, where they can blink through. He stays
// registered with the engine across every screen. Where he stands and where
// his bubble and OK button go is the place of the screen he speaks over
// (the item lessons have their own), from the data.
class Pindle : public SpriteContainer, public Guide {
public:
    // Hidden, just off the left edge.
    Pindle(GuideHost& stage, Engine* engine, PlayerState* player);
    // His pending look-aside and blink timers go with him.
    ~Pindle() override;

    void say(const std::string& text, bool left, bool whistle) override;
    // An empty page is not queued.
    void queuePage(const std::string& text, bool left, bool whistle);
    void nextPage() override;
    void continueSpeech() override;
    void clearQueue() override;
    bool hasPages() const override { return !pages.empty(); }
    // The page in his bubble; empty when he has nothing to say.
    std::string currentPage() const { return pages.empty() ? std::string() : pages.front(); }
    bool isKeepingPages() const override { return keepPages; }
    void setKeepPages(bool keep) override { keepPages = keep; }
    void setMorePages(bool more) override { morePages = more; }
    void queueAllMessages() override;

    void goAway() override;
    void comeBack() override;
    // Off the left edge, without his bubble; he stays shown there.
    void leave();
    void show() override;
    void hide() override;
    void hideBubble() override;
    // Eyes a little up and to the left; set, they come back by themselves
    // after a while.
    void lookAside(bool aside);
    void blink() override;

    float getY() const override;
    void setPosition(float x, float y) override;
    void setZ(int z) override;
    void slideOver(float x, float y, float durationMs) override;
    // No step while he is away.
    bool stepSlide() override;
    bool stepTimedSlide(float elapsedMs) override;

    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;

private:
    // The bubble's report that the page is typed out.
    void onTextRevealed();
    void onOkClicked(int argument);
    void showOkButton();
    void hideOkButton();
    void showPageText(const std::string& page);
    // Shown, sliding in to his place; whistling when he was off the screen.
    void comeIn(bool left, bool whistle);
    void slideInTo(float x);
    float offScreenX() const;
    float placeValue(const std::string& part) const;
    float standingX() const;
    // His bubble and OK button laid out as the place has them, his body in
    // the place's layer.
    void standAt(const std::string& newPlace);
    void followScreen();

    GuideHost& stage;
    PlayerState* player;
    Sprite* eyes = nullptr;
    std::unique_ptr<CalloutBubble> bubble;
    std::unique_ptr<TSpecificFunctor<Pindle>> okCallback;
    std::unique_ptr<Button> okButton;
    SoundSample* whistle = nullptr;
    // The front page is the one in the bubble.
    std::deque<std::string> pages;
    bool lookingAside = false;
    // Set by every queued page: the OK button also comes on the last one.
    bool morePages = true;
    // The next clearQueue leaves the pages alone.
    bool keepPages = false;
    bool away = false;
    // Pages are shown whole instead of typed.
    bool revealAtOnce = false;
    // The prefix of the properties of the place he stands at, and of the
    // place of the screen he came in over.
    std::string place = "pindle";
    std::string screenPlace = "pindle";
    PendingTimers timers;
};
