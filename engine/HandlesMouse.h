#pragma once

// The input interface of the application and its screens. Every operation
// does nothing unless overridden; an unhandled key gives 0.
class HandlesMouse {
public:
    virtual void onMouseMove(int x, int y);
    // Left button; true when the press was taken.
    virtual bool onMouseDown();
    virtual void onMouseUp();
    virtual void onRightButtonDown();
    virtual void onRightButtonUp();
    virtual int onKey(int code);

protected:
    ~HandlesMouse() = default;
};
