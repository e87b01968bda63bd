#pragma once

#include "engine/ui/QuillYesNoBox.h"

// A yes/no box drawn as the in-game menu is, on its background with a
// title picture, with short OK and cancel buttons side by side.
class QuillSmallYesNoBox : public QuillYesNoBox {
public:
    QuillSmallYesNoBox(Engine* engine, const std::string& text, std::function<void()> yes,
        std::function<void()> no);
    ~QuillSmallYesNoBox() override;

    void setZ(int z) override;
    void hide() override;
    void show() override;

private:
    Sprite* title;
};
