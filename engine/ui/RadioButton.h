#pragma once

#include "engine/ui/Button.h"

#include <string>

class BitmapFont;
class TextSprite;

// One choice of a set: the picture of key radioButton with a caption beside
// it. A click selects it and it keeps the pressed look while selected; the
// owner clears the other choices of the set.
class RadioButton : public Button {
public:
    RadioButton(Engine* engine, const std::string& caption, BitmapFont* font);
    ~RadioButton() override;

    void setPosition(float x, float y) override;
    void setZ(int z) override;
    bool onMouseUp(int x, int y) override;
    void updateLook() override;

    bool isSelected() const { return selected; }
    // Callers refresh the look (updateLook) after setting it.
    void setSelected(bool selected) { this->selected = selected; }
    TextSprite* getCaption() const { return caption; }

private:
    bool selected = false;
    TextSprite* caption;
};
