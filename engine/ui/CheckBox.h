#pragma once

#include "engine/ui/SignalButton.h"

#include <functional>
#include <string>

class Sprite;

// A box with a label picture beside it that a click ticks or unticks while
// it is enabled. It shows its checked state (the pressed look) or the
// normal look, never the hover look, and fires nothing.
class CheckBox : public SignalButton {
public:
    // The label picture is the image file that the asset labelKey names.
    CheckBox(Engine* engine, const std::string& imageKey, const std::string& labelKey, std::function<void()> callback);
    ~CheckBox() override;

    void setPosition(float x, float y) override;
    void setZ(int z) override;
    bool onMouseUp(int x, int y) override;
    void updateLook() override;
    // A check box fires nothing.
    void onClick() override;

    bool isChecked() const { return checked; }
    // Callers refresh the look (updateLook) after setting it.
    void setChecked(bool checked) { this->checked = checked; }
    // In place of the label's vertical offset from checkboxLabelOffset_y.
    void setLabelOffsetY(float offset) { labelOffsetY = offset; }
    Sprite* getLabel() const { return label; }

private:
    bool checked = false;
    Sprite* label;
    float labelOffsetY;
};
