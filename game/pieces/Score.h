#pragma once

#include "engine/ui/Label.h"

// The score label: the true score never falls below 0, and the number shown
// counts up towards it a step per tick.
class Score : public Label {
public:
    Score(Engine* engine, BitmapFont* font, std::uint32_t colour);

    // Negative values become 0.
    void set(int value);
    void add(int points);
    int get() const { return score; }
    int getShown() const { return shown; }
    void snapDisplay();
    void refreshText();
    // Counts the shown number up by score_displayInc, not past the score; a
    // lower score shows only after snapDisplay and refreshText.
    void tick();

private:
    int score = 0;
    int shown = 0;
};
