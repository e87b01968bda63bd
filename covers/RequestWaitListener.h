#pragma once

// What the game does while a request to the album service waits for its
// answer: it answers the window (the player may close it meanwhile) and,
// once the wait lasts, shows that it is at work. Waits nest: a load of
// covers is one wait made of many requests, and only the outermost one
// begins and ends the wait.
class RequestWaitListener {
public:
    virtual ~RequestWaitListener() = default;

    virtual void waitBegins() = 0;
    // Asked every display refresh or so while a request waits; false ends
    // the request (the player asked to end the game).
    virtual bool keepWaiting() = 0;
    virtual void waitEnds() = 0;
};
