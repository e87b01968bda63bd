#include "app/Application.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/play/ScreenStandard.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a seeded game deals on its first level: each pool item, a cover by
// its genre and album.
std::vector<std::string> firstDeal()
{
    ApplicationHarness harness;
    harness.useShippedData();
    harness.playAsNewPlayer("Ann");
    EXPECT_TRUE(harness.untilPlaying());
    std::vector<std::string> dealt;
    for (const RecordHolder* holder : harness.application().getScreenDeck().get<ScreenStandard>().poolHolders()) {
        const auto* cover = dynamic_cast<const Cover*>(holder);
        dealt.push_back(cover                  ? cover->genreName() + ": " + cover->album()
                : holder->isTurntable() ? "turntable"
                : holder->isClock()     ? "clock"
                                        : "other");
    }
    return dealt;
}

// A cover catalogue of an earlier test's cache: two pictures of each
// bundled folder.
void coverCatalogueOfAnotherTest()
{
    TempWorkspace earlier;
    earlier.writeMinimalData({{"cheat_offlineDemo", "1"}, {"folder_static_covers", "covers\\static\\"}});
    for (const auto& folder : fs::directory_iterator(fs::path(VINTRA_SOURCE_DIR) / "offlineDemo/covers/static")) {
        std::vector<fs::path> pictures;
        for (const auto& picture : fs::directory_iterator(folder.path()))
            pictures.push_back(picture.path().filename());
        std::sort(pictures.begin(), pictures.end());
        for (std::size_t i = 0; i < 2 && i < pictures.size(); ++i)
            earlier.writeFile("offlineDemo/covers/static/" + folder.path().filename().string() + "/"
                    + pictures[i].string(),
                "");
    }
    CoverCatalogue::instance();
}

// A seeded game on the manual clock is the same game every time: the
// process-wide tables the game builds on first use are built from its own
// data, not taken over from whatever ran before it in the process.
TEST(SeededGameTest, DealsTheSameAfterAnEarlierTestLeftItsCoverCatalogue)
{
    const std::vector<std::string> alone = firstDeal();
    ASSERT_FALSE(alone.empty());
    coverCatalogueOfAnotherTest();
    EXPECT_EQ(firstDeal(), alone);
}

}
