#pragma once

#include "engine/EngineOwned.h"

#include <memory>

class Engine;
class Label;
class Sprite;

// The score card's stack of records: a colour picture revealed over a
// black-and-white one as the shown count of collected records moves from
// the current unlock goal towards the next, with the count, the percentage
// and what the next goal unlocks. A goal the count reaches is the stack's
// current one from then on: it counts towards the goal after it.
class RecordStack {
public:
    // The count starts at the collection's current unlock stage.
    RecordStack(Engine* engine, int startCount, int targetCount);
    ~RecordStack();
    RecordStack(const RecordStack&) = delete;
    RecordStack& operator=(const RecordStack&) = delete;

    void setPosition(float x, float y);
    // One record more when the target is not reached.
    void step();
    void show();
    void hide();
    void hideGoalLabels();

    int getShown() const { return shown; }
    // The unlock stage the shown count has reached.
    int reachedStage() const { return stage; }
    float getX() const;
    float getY() const;
    // Where the next-item label stands: x + w / 2 + its offset.
    float nextItemX() const;
    float nextItemY() const;

private:
    void refresh();
    float fraction() const;
    void placePercent(bool complete);

    EngineOwned<Sprite> colour;
    EngineOwned<Sprite> blackAndWhite;
    std::unique_ptr<Label> goal;
    int shown;
    int target;
    int stage;
    std::unique_ptr<Label> percent;
    std::unique_ptr<Label> nextItem;
    std::unique_ptr<Sprite> mask;
};
