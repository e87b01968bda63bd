#pragma once

#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/AudioManager.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenSplash.h"
#include "shell/ScreenDeck.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The running game at its main menu, on the shipped menus' data, driven as
// a player drives it: clicks on what is drawn, typed text, keys. Public, so
// that tables of cases can say what they expect.
class MenuTest : public ::testing::Test {
public:
    MenuTest()
        : harness({{"cheat_keys", "1"}, {"enable_logging", "1"}})
    {
    }

    void TearDown() override { AudioManager::instance() = AudioManager(); }

    // profiles.sav with these names, the first one current (or the one
    // given), each with an inventory of that music style.
    void writeProfiles(const std::vector<std::string>& names, const std::string& style = "",
        const std::string& current = "")
    {
        Profiles profiles;
        for (const std::string& name : names)
            profiles.add(name);
        profiles.setCurrentName(current.empty() ? names.front() : current);
        DebugLog log{"unused.txt"};
        SaveStore store(harness.saveFolder(), log);
        store.saveProfiles(profiles);
        Inventory inventory;
        inventory.musicStyle = style;
        for (const std::string& name : names)
            store.saveInventory(inventory, name);
    }

    Application& start()
    {
        Application& application = harness.start();
        harness.advance(600);
        return application;
    }

    ScreenDeck& deck() { return harness.application().getScreenDeck(); }
    ScreenSplash& mainMenu() { return deck().get<ScreenSplash>(); }
    Screen* current() { return deck().getCurrent(); }

    // The (visible) sprite of that name on top of the others.
    const Sprite& topmost(const std::string& name, bool visibleOnly = true)
    {
        const Sprite* found = nullptr;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            if (sprite && sprite->getName() == name && (sprite->isVisible() || !visibleOnly)
                && (!found || sprite->getZ() > found->getZ()))
                found = sprite;
        }
        if (!found)
            throw std::runtime_error("no visible " + name);
        return *found;
    }

    bool shows(const std::string& name)
    {
        const Scene scene = harness.scene();
        for (const SceneEntry& entry : scene.entries()) {
            if (entry.visible && (entry.isText ? entry.text == name : entry.name == name))
                return true;
        }
        return false;
    }

    // A click in the middle of the topmost (visible) sprite of that name.
    void clickOn(const std::string& name, bool visibleOnly = true)
    {
        const Sprite& sprite = topmost(name, visibleOnly);
        harness.click(static_cast<int>(sprite.getX() + sprite.getWidth() / 2),
            static_cast<int>(sprite.getY() + static_cast<float>(sprite.getHeight()) / 2));
    }

    // A click on the list row that shows this name.
    void clickOnItem(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* item = scene.find(name);
        if (!item || !item->visible)
            throw std::runtime_error("no visible item " + name);
        // The middle of the text lies in its row.
        harness.click(static_cast<int>(item->left) + 10, static_cast<int>((item->top + item->bottom) / 2));
    }

    // A click on the radio button of the choice with this caption.
    void clickOnChoice(const std::string& caption)
    {
        const Scene scene = harness.scene();
        const SceneEntry* text = scene.find(caption);
        if (!text)
            throw std::runtime_error("no choice " + caption);
        const ResourceManager& resources = ResourceManager::instance();
        const float x = text->x - resources.getPropertyFloat("radioButton_textOffset_x");
        const float y = text->y - resources.getPropertyFloat("radioButton_textOffset_y");
        harness.click(static_cast<int>(x) + 5, static_cast<int>(y) + 5);
    }

    void type(const std::string& text)
    {
        harness.typeText(text);
        harness.turn();
    }

    void key(const std::string& name)
    {
        harness.pressKey(name);
        harness.turn();
    }

    // Saved under the build folder's screenshots/ for a person to look at.
    void screenshot(const std::string& name)
    {
        harness.advance(600);
        const std::filesystem::path folder = screenshotFolder();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(savePng(folder / (name + ".png"), harness.frame()));
    }

    bool logged(const std::string& line) const { return logHas(harness.logLines(), line); }

    // A game was started.
    bool played() { return deck().find<ScreenStandard>() != nullptr; }

    Inventory savedInventory(const std::string& name)
    {
        DebugLog log{"unused.txt"};
        SaveStore store(harness.saveFolder(), log);
        Inventory inventory;
        store.loadInventory(inventory, name);
        return inventory;
    }

    Profiles savedProfiles()
    {
        DebugLog log{"unused.txt"};
        SaveStore store(harness.saveFolder(), log);
        Profiles profiles;
        store.loadProfiles(profiles);
        return profiles;
    }

    ApplicationHarness harness;
};
