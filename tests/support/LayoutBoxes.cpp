#include "support/LayoutBoxes.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <sstream>

LayoutBox LayoutBox::of(const SceneEntry& entry)
{
    return {entry.isText ? "text \"" + entry.text + "\"" : entry.name, entry.left, entry.top, entry.right,
        entry.bottom};
}

LayoutBox LayoutBox::of(const Sprite& sprite, const std::string& name)
{
    LayoutBox box = of(entryOf(sprite));
    box.name = name;
    return box;
}

LayoutBox LayoutBox::screen()
{
    return {"the screen", 0, 0, 1024, 768};
}

bool LayoutBox::overlaps(const LayoutBox& other) const
{
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

bool LayoutBox::contains(const LayoutBox& other) const
{
    return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
}

std::string LayoutBox::describe() const
{
    std::ostringstream text;
    text << name << " (" << left << "," << top << ")-(" << right << "," << bottom << ")";
    return text.str();
}

std::vector<LayoutBox> visibleBoxes(const Scene& scene, const std::string& nameOrText)
{
    std::vector<LayoutBox> boxes;
    for (const SceneEntry& entry : scene.entries()) {
        if (entry.visible && (entry.isText ? entry.text == nameOrText : entry.name == nameOrText))
            boxes.push_back(LayoutBox::of(entry));
    }
    return boxes;
}

std::vector<LayoutBox> guideParts(const Scene& scene)
{
    std::vector<LayoutBox> parts;
    for (const char* name : {"pindle", "data\\images\\bubble.png", "button_pindleOK"}) {
        const std::vector<LayoutBox> found = visibleBoxes(scene, name);
        parts.insert(parts.end(), found.begin(), found.end());
    }
    return parts;
}

void expectApart(const std::vector<LayoutBox>& these, const std::vector<LayoutBox>& those)
{
    for (const LayoutBox& one : these) {
        for (const LayoutBox& other : those)
            EXPECT_FALSE(one.overlaps(other)) << one.describe() << " covers " << other.describe();
    }
}

void expectInside(const std::vector<LayoutBox>& these, const LayoutBox& frame)
{
    for (const LayoutBox& one : these)
        EXPECT_TRUE(frame.contains(one)) << one.describe() << " leaves " << frame.describe();
}
