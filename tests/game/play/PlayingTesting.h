#pragma once

#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteContainer.h"
#include "game/guide/Pindle.h"
#include "game/play/ScreenStandard.h"
#include "platform/Random.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr std::uint32_t minute = 60000;

// The shipped game, started as a new player starts it: the main menu asks
// a name (typed, then Enter) and a music style (Enter), Play, the first
// level's intro; the player has had every tip unless the test wants them.
class PlayingScreenTest : public ::testing::Test {
protected:
    void start(const ApplicationHarness::Entries& properties = {}, bool tipsSeen = true)
    {
        harness.useShippedData(properties);
        harness.startAsNewPlayer("Ann");
        if (tipsSeen)
            harness.markTipsSeen();
        harness.application().getInventory()->flags["playedBefore"] = returningPlayer;
        platform::Random::seed(7);
        harness.clickPlay();
        if (returningPlayer) {
            ASSERT_TRUE(harness.goOnFromInventory(20000)) << "a returning player starts from the inventory screen";
        }
        game = harness.application().getScreenDeck().find<ScreenStandard>();
        ASSERT_NE(game, nullptr) << "Play starts a game";
        ASSERT_TRUE(untilPlaying()) << "the first level's intro ends";
    }

    bool untilPlaying()
    {
        return harness.advanceUntil([this] {
            const LevelState& level = game->getLevelState();
            return level.playing && level.running;
        }, 20000);
    }

    bool scoreCardOpen() const { return game->getLevelEnd().getScoreCard() != nullptr; }

    // Runs until the next level's intro has ended, going on from the
    // inventory screen in between.
    bool untilLevel(int level)
    {
        for (int pass = 0; pass < 2000; ++pass) {
            if (game->getLevel() == level && game->getLevelState().playing && game->getLevelState().running)
                return true;
            harness.clickNextLevel();
            harness.advance(50, 50);
        }
        return false;
    }

    // An item dealt as the bonus round's prize would be, once it is ready.
    RecordHolder* dealReady(int kind)
    {
        RecordHolder* item = game->dealItem(false, kind, true, false, false);
        harness.advance(1000, 50);
        return item;
    }

    void drag(const SpriteContainer& item, const SpriteContainer& to)
    {
        harness.moveMouse(centre(item).x, centre(item).y);
        harness.advance(10);
        harness.pressMouse();
        harness.advance(10);
        harness.moveMouse(centre(to).x, centre(to).y);
        harness.advance(10);
        harness.releaseMouse();
        harness.advance(10);
    }

    static platform::Point centre(const SpriteContainer& item)
    {
        const Sprite* sprite = item.getSprite();
        return {static_cast<int>(item.getX() + sprite->getWidth() / 2),
            static_cast<int>(item.getY() + static_cast<float>(sprite->getHeight()) / 2)};
    }

    Pindle& guide() { return static_cast<Pindle&>(*harness.application().getPindle()); }

    // The frame as drawn now, kept as a picture for a person to look at.
    void saveShot(const std::string& name)
    {
        harness.turn();
        const std::filesystem::path folder = screenshotFolder();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(savePng(folder / name, harness.frame())) << "for a person to look at";
    }

    // The pages of a text of the string table as the guide shows them.
    std::vector<std::string> pagesOf(const std::string& key)
    {
        std::vector<std::string> pages;
        std::string text = ResourceManager::instance().getString(key);
        const std::string name = harness.application().getCurrentProfileName();
        for (auto at = text.find("PLAYERNAME"); at != std::string::npos; at = text.find("PLAYERNAME", at))
            text.replace(at, 10, name);
        std::size_t start = 0;
        for (auto bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
            pages.push_back(text.substr(start, bar - start));
            start = bar + 1;
        }
        pages.push_back(text.substr(start));
        return pages;
    }

    // Once the page is typed out and his OK button is there; false when it
    // does not come.
    bool pressGuideOk()
    {
        for (int waited = 0; waited < 10000; waited += 50) {
            const Scene scene = harness.scene();
            const SceneEntry* ok = scene.find("button_pindleOK");
            if (ok && ok->visible) {
                harness.click(static_cast<int>(ok->x) + 10, static_cast<int>(ok->y) + 10);
                return true;
            }
            harness.advance(50, 50);
        }
        return false;
    }

    // Every page he says until he lets the game go on.
    std::vector<std::string> readUntilReleased()
    {
        std::vector<std::string> read;
        while (game->isHeld() && guide().hasPages()) {
            read.push_back(guide().currentPage());
            if (!pressGuideOk())
                break;
        }
        return read;
    }

    // A click on the topmost visible sprite of that name.
    void clickOnShown(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* shown = nullptr;
        for (const SceneEntry& entry : scene.entries())
            if (!entry.isText && entry.name == name && entry.visible && (!shown || entry.z > shown->z))
                shown = &entry;
        ASSERT_NE(shown, nullptr) << "no visible " << name;
        harness.click(static_cast<int>(shown->x) + 20, static_cast<int>(shown->y) + 10);
        harness.advance(100, 50);
    }

    // Esc, the in-game menu's Main menu and its OK.
    void leaveForTheMainMenu()
    {
        harness.pressKey("Escape");
        harness.advance(50, 50);
        for (const char* button : {"button_mainMenu", "button_ok_short"})
            clickOnShown(button);
    }

    std::string gameLog()
    {
        return harness.workspace().readFile("offlineDemo/gamelogs/gamelog_Ann.txt");
    }

    static int count(const std::string& text, const std::string& part)
    {
        int found = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
    // Has played before: rare covers are dealt.
    bool returningPlayer = false;
};
