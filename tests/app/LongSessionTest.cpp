#include "app/Application.h"
#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "game/play/ScreenMemory.h"
#include "game/play/ScreenStandard.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The shipped game in one long sitting, with the developer keys: L ends a
// level at once (its score card, the crates emptied, the inventory screen)
// and ends a bonus round.
class LongSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.useShippedData({{"cheat_keys", "1"}});
        game = harness.playAsNewPlayer("Ann");
        ASSERT_NE(game, nullptr);
    }

    // Ends the next level once it runs and waits for its score card; false
    // when either does not come.
    bool endNextLevel()
    {
        bool ended = false;
        const bool scored = harness.advanceUntil(
            [this, &ended] {
                const LevelState& level = game->getLevelState();
                if (!ended && level.number > lastLevel && level.playing && level.running) {
                    harness.typeText("L");
                    ended = true;
                }
                if (!ended)
                    goOn();
                return ended && game->getLevelEnd().getScoreCard() != nullptr;
            },
            60000);
        lastLevel = game->getLevel();
        return scored;
    }

    // From the inventory screen to the next level, through a bonus round
    // and past the guide's news of its prize.
    void goOn()
    {
        harness.clickNextLevel();
        const ScreenDeck& deck = harness.application().getScreenDeck();
        const Screen* round = deck.find<ScreenMemory>();
        const bool inRound = round && deck.getCurrent() == round;
        if (inRound && !roundEnded) {
            harness.typeText("L");
            ++bonusRounds;
        }
        roundEnded = inRound;
        const Scene scene = harness.scene();
        if (const SceneEntry* ok = scene.find("button_pindleOK"); ok && ok->visible)
            harness.click(static_cast<int>(ok->x) + 10, static_cast<int>(ok->y) + 10);
    }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
    int lastLevel = 0;
    bool roundEnded = false;
    int bonusRounds = 0;
};

// Every screen and score card a level makes anew asks for its fonts again:
// it gets the ones already loaded, so ten levels hold what two did.
TEST_F(LongSessionTest, EachFontIsLoadedOnceHoweverManyLevelsAskForIt)
{
    std::vector<std::size_t> fonts;
    for (int level = 1; level <= 10; ++level) {
        ASSERT_TRUE(endNextLevel()) << "level " << level << " of the session";
        fonts.push_back(harness.engine().getFonts().size());
    }
    EXPECT_EQ(bonusRounds, 2) << "the session went through the bonus rounds too";
    EXPECT_EQ(std::vector<std::size_t>(fonts.begin() + 1, fonts.end()), std::vector<std::size_t>(9, fonts[1]))
        << "fonts after each level from the second";
    std::set<std::pair<std::string, std::string>> files;
    std::vector<std::string> loadedAgain;
    for (const auto& font : harness.engine().getFonts())
        if (!files.emplace(font->getBitmapPath(), font->getMetricsPath()).second)
            loadedAgain.push_back(font->getBitmapPath());
    EXPECT_EQ(loadedAgain, std::vector<std::string>{});
}

}
