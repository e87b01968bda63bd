#pragma once

#include "engine/ui/SignalButton.h"

#include <cstdint>
#include <functional>
#include <string>

// One entry of the main menu's kind: a small lamp with its caption picture
// beside it, two buttons that look, take the mouse and click as one. The
// lamp is the button itself (picture button_mainMenu_LED); the caption is
// the picture given.
class MainMenuButton : public SignalButton {
public:
    MainMenuButton(Engine* engine, const std::string& captionKey, std::function<void()> callback);
    ~MainMenuButton() override;

    // The lamp at (x, y), the caption right beside it.
    void setPosition(float x, float y) override;
    // The caption's picture: the entry's size is the caption's.
    Sprite* getSprite() const override;
    bool intersectsRect(float left, float top, float right, float bottom) const override;
    void hide() override;
    void show() override;
    void setZ(int z) override;
    void setColour(std::uint32_t argb) override;
    void fade(std::uint32_t argb, float speed, std::function<void()> callback) override;
    void lookNormal() override;
    void lookHover() override;
    void lookPressed() override;
    void clearPressed() override;
    // Offered to both.
    bool onMouseDown(int x, int y) override;
    // Offered to the lamp, and to the caption when the lamp did not take it.
    bool onMouseUp(int x, int y) override;

private:
    SignalButton caption;
};
