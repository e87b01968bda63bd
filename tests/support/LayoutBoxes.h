#pragma once

#include "support/EngineHarness.h"

#include <string>
#include <vector>

class Sprite;

// A named box on the screen, for the layout rules: what lies inside what,
// and what covers what.
struct LayoutBox {
    std::string name;
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static LayoutBox of(const SceneEntry& entry);
    static LayoutBox of(const Sprite& sprite, const std::string& name);
    static LayoutBox screen();

    bool overlaps(const LayoutBox& other) const;
    bool contains(const LayoutBox& other) const;
    // "name (left,top)-(right,bottom)", for failure messages.
    std::string describe() const;
};

// The box of a white text as drawn in the frame: its near-white pixels
// within its glyph cells (which hold room above and below the letters);
// named as the cells are, of no size when none is drawn.
LayoutBox inkOf(const platform::Image& frame, const LayoutBox& cells);

// The visible entries of that name (sprites) or text (texts), as boxes.
std::vector<LayoutBox> visibleBoxes(const Scene& scene, const std::string& nameOrText);
// The guide's visible parts: his body, his bubble and his OK button.
std::vector<LayoutBox> guideParts(const Scene& scene);

// A failure for each of the boxes that overlaps one of the others.
void expectApart(const std::vector<LayoutBox>& these, const std::vector<LayoutBox>& those);
// A failure for each box that does not lie inside the frame.
void expectInside(const std::vector<LayoutBox>& these, const LayoutBox& frame);
