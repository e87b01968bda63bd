#include "engine/AudioManager.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "game/GameTesting.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenOptions.h"
#include "shell/ScreenDeck.h"
#include "state/PlayerState.h"
#include "support/IdleScreenHost.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// A host that goes nowhere: the screens are only looked at.
using StillHost = IdleScreenHost;

struct Box {
    std::string name;
    float left;
    float top;
    float right;
    float bottom;
};

Box boxOf(const Sprite& sprite)
{
    return {sprite.getName(), sprite.getX(), sprite.getY(), sprite.getX() + sprite.getWidth(),
        sprite.getY() + static_cast<float>(sprite.getHeight())};
}

bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The menu screens with the game's own data, drawn and kept as pictures for
// a person to look at.
class MenuScreenshotTest : public ::testing::Test {
protected:
    void saveShot(const std::string& name)
    {
        pieces.harness().pass();
        const std::filesystem::path folder = screenshotFolder();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(savePng(folder / name, pieces.harness().frame())) << "for a person to look at";
    }

    // Each control of the options screen as drawn: the boxes' lamps and
    // captions, the meters, the two buttons.
    std::vector<Box> optionsControls()
    {
        std::vector<Box> boxes;
        for (const char* name : {"button_ok_short", "button_cancel_short", "button_mainMenu_LED",
                 "volumeMeter_background"}) {
            for (const Sprite* sprite : spritesNamed(pieces.engine(), name))
                boxes.push_back(boxOf(*sprite));
        }
        for (const char* caption : {"title_fullscreen", "title_music", "title_sound"}) {
            const std::string file = ResourceManager::instance().getAsset(caption);
            for (const Sprite* sprite : spritesNamed(pieces.engine(), file))
                boxes.push_back(boxOf(*sprite));
        }
        return boxes;
    }

    // The high-score table as drawn, row by row from the top: "place | name
    // | score | colour".
    std::vector<std::string> tableRows()
    {
        const ResourceManager& resources = ResourceManager::instance();
        const float statsX = resources.getPropertyFloat("highScoreStats_x");
        std::map<float, std::vector<const SceneEntry*>> rows;
        const Scene scene = pieces.harness().scene();
        for (const SceneEntry& entry : scene.entries())
            if (entry.isText && entry.visible && entry.x < statsX)
                rows[entry.y].push_back(&entry);
        std::vector<std::string> shown;
        for (auto& [y, labels] : rows) {
            std::sort(labels.begin(), labels.end(), [](const SceneEntry* a, const SceneEntry* b) { return a->x < b->x; });
            std::string row;
            for (const SceneEntry* label : labels)
                row += label->text + " | ";
            const std::uint32_t colour = labels.front()->colour;
            shown.push_back(row + (colour == 0xFFFF0000 ? "red" : colour == 0xFFFFFFFF ? "white" : "other"));
        }
        return shown;
    }

    GamePieces pieces;
    DebugLog log{"unused.txt"};
    PlayerState player{getSaveFolder(), log};
    StillHost host;
    ScreenDeck deck{&host, &pieces.engine(), &player};
};

// Windowed, the music on at 70, the sound off at 35: both looks of the
// boxes.
TEST_F(MenuScreenshotTest, OptionsOverThePlayingScreen)
{
    pieces.engine().addSpriteByKey("background")->setZ(ResourceManager::instance().getPropertyInt("z_background"));
    player.getInventory().windowed = true;
    AudioManager& audio = AudioManager::instance();
    audio.soundsMuted = true;
    audio.sampleVolume = 35;
    deck.openOver<ScreenOptions>();
    audio = AudioManager();
    saveShot("options.png");

    const std::vector<Box> controls = optionsControls();
    ASSERT_EQ(controls.size(), 2u + 3u + 2u + 3u);
    const Box background = boxOf(*spritesNamed(pieces.engine(), "optionsBackground").at(0));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(controls[i].left >= background.left && controls[i].right <= background.right
            && controls[i].top >= background.top && controls[i].bottom <= background.bottom)
            << controls[i].name << " lies on the background";
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(controls[i], controls[j])) << controls[i].name << " and " << controls[j].name;
    }
}

// What the picture is for: the table as saved with the new game's entry in
// its place (red), the rows below the sixth left out, and the game's score
// with its rank beside the table.
TEST_F(MenuScreenshotTest, HighScoresAfterAGame)
{
    HighScores table;
    table.insert("Ann", 123456);
    table.insert("Bob", 2500);
    player.saveHighScores(table);
    deck.switchTo<ScreenHighScores>(std::string("Ann"), 35000, 4, true);
    saveShot("highscores.png");

    EXPECT_EQ(tableRows(), (std::vector<std::string>{"1 | Ann | 123,456 | white", "2 | Pindle | 100,000 | white",
                               "3 | Jorrin | 90,000 | white", "4 | Vell | 70,000 | white",
                               "5 | Idrela | 50,000 | white", "6 | Ann | 35,000 | red"}));
    const float statsX = ResourceManager::instance().getPropertyFloat("highScoreStats_x");
    std::vector<std::string> beside;
    const Scene scene = pieces.harness().scene();
    for (const SceneEntry& entry : scene.entries())
        if (entry.isText && entry.visible && entry.x == statsX)
            beside.push_back(entry.text);
    EXPECT_EQ(beside, (std::vector<std::string>{"YOUR SCORE", "35,000", "YOUR RANK", "acetate amateur"}));
}

}
