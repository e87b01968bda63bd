#pragma once

// Told when a chosen profile's window mode has been loaded, so the game
// window can take it at once.
class WindowModeListener {
public:
    virtual void windowModeLoaded(bool windowed) = 0;

protected:
    ~WindowModeListener() = default;
};
