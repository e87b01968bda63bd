#pragma once

#include "engine/ModalLayer.h"
#include "engine/SpriteContainer.h"

#include <memory>
#include <string>

class Label;

// A box of a background picture with a wrapped white text on it, centred on
// the 1024 by 768 screen. The boxes with buttons derive from it; the screen
// that shows one hands it the mouse buttons and the keys while it is open,
// and while it shows nothing under it (below its z) lights up.
class QuillDialogBox : public SpriteContainer {
public:
    QuillDialogBox(Engine* engine, const std::string& text, const std::string& backgroundKey);
    ~QuillDialogBox() override;

    // Lays the box out with its background at (x, y).
    void setPosition(float x, float y) override;
    virtual void layout(float x, float y);
    void setZ(int z) override;
    void hide() override;
    void show() override;

    // True when the box took the press or release.
    virtual bool onMouseDown(float x, float y);
    virtual bool onMouseUp(float x, float y);
    // True when the box answered the key.
    virtual bool onKey(int code);

    Label& getLabel() { return *label; }

protected:
    std::unique_ptr<Label> label;

private:
    ModalLayer modalLayer;
};
