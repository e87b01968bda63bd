#pragma once

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "platform/GpuTexture.h"
#include "state/Inventory.h"
#include "state/Profiles.h"
#include "state/SaveStore.h"
#include "support/ApplicationHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Checks shared by the application's tests.

// The expected lines appear in the log in this order (others may come
// between them).
inline ::testing::AssertionResult logHasInOrder(const std::vector<std::string>& log,
    const std::vector<std::string>& expected)
{
    auto line = log.begin();
    for (const std::string& wanted : expected) {
        line = std::find(line, log.end(), wanted);
        if (line == log.end())
            return ::testing::AssertionFailure() << "\"" << wanted << "\" is missing or out of order";
        ++line;
    }
    return ::testing::AssertionSuccess();
}

inline bool logHas(const std::vector<std::string>& log, const std::string& wanted)
{
    return std::find(log.begin(), log.end(), wanted) != log.end();
}

inline std::uint32_t alphaOf(std::uint32_t argb)
{
    return argb >> 24;
}

// The colour the player sees at that point of the last frame.
inline std::uint32_t shownAt(ApplicationHarness& harness, int x, int y)
{
    return harness.frame().pixel(x, y);
}

inline const Sprite* spriteNamed(Engine& engine, const std::string& name)
{
    for (const auto& drawable : engine.getSprites()) {
        const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
        if (sprite && sprite->getName() == name)
            return sprite;
    }
    return nullptr;
}

// How many columns of the lit loading picture the wipe has revealed: its
// opaque columns from the left, in its top row.
inline int revealedColumns(Engine& engine)
{
    const Sprite* picture = spriteNamed(engine, "loadingBackground_bright");
    if (!picture)
        return -1;
    const platform::Image& pixels = picture->getD3DTexture()->pixels();
    int columns = 0;
    while (columns < pixels.width() && alphaOf(pixels.pixel(columns, 0)) == 0xFF)
        ++columns;
    return columns;
}

// Saves written and read through the game's own store, as another run of
// the game would.
class SavedGame {
public:
    explicit SavedGame(const ApplicationHarness& harness)
        : store(harness.saveFolder(), log)
    {
    }

    // profiles.sav with this one profile, the current one.
    void writeProfiles(const std::string& name)
    {
        Profiles profiles;
        profiles.add(name);
        profiles.setCurrentName(name);
        store.saveProfiles(profiles);
    }

    // The same, and the profile's inventory.
    void writeProfile(const std::string& name, const Inventory& inventory)
    {
        writeProfiles(name);
        writeInventory(name, inventory);
    }

    void writeInventory(const std::string& name, const Inventory& inventory)
    {
        store.saveInventory(inventory, name);
    }

    Profiles profiles()
    {
        Profiles profiles;
        store.loadProfiles(profiles);
        return profiles;
    }

    Inventory inventoryOf(const std::string& name)
    {
        Inventory inventory;
        store.loadInventory(inventory, name);
        return inventory;
    }

private:
    DebugLog log{"unused.txt"};
    SaveStore store;
};
