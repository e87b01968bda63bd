#pragma once

#include <string>

// The guide who slides in and speaks over the screens, as the screens and
// the application see him. He says pages one at a time in a speech bubble
// and waits for his OK button between them; after the last one he slides
// off the left edge again.
class Guide {
public:
    virtual ~Guide() = default;

    // Queues a text of one or more pages ("|" between them); "PLAYERNAME"
    // stands for the current profile's name. With left he stands at his
    // left-hand place; with whistle he whistles when he comes in from off
    // the screen.
    virtual void say(const std::string& text, bool left, bool whistle) = 0;
    // The next page, or, after the last one, he leaves and the screen he
    // held goes on.
    virtual void nextPage() = 0;
    // The OK button comes back on the last page too, then the next page.
    virtual void continueSpeech() = 0;
    // Every queued page goes, unless keep pages was set: then only that
    // mark goes.
    virtual void clearQueue() = 0;
    virtual bool hasPages() const = 0;
    virtual bool isKeepingPages() const = 0;
    virtual void setKeepPages(bool keep) = 0;
    // Cleared, the last page comes without the OK button (the player acts
    // instead and the screen then carries on the speech).
    virtual void setMorePages(bool more) = 0;
    // Every text he ever says, in order, each page shown whole.
    virtual void queueAllMessages() = 0;

    // Hidden and still until he comes back from off the left edge.
    virtual void goAway() = 0;
    virtual void comeBack() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void hideBubble() = 0;
    // His eyes come in front for a moment.
    virtual void blink() = 0;
    virtual float getY() const = 0;
    virtual void setPosition(float x, float y) = 0;
    virtual void setZ(int z) = 0;
    virtual void slideOver(float x, float y, float durationMs) = 0;

    // True when the press or release hit his OK button while he is shown.
    virtual bool onMouseDown(int x, int y) = 0;
    virtual bool onMouseUp(int x, int y) = 0;
};
