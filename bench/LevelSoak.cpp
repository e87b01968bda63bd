// Ten levels of the shipped game in one sitting, played by the tests'
// scripted player on the manual clock (headless, software renderer), the
// bonus rounds ended by their developer key. After each level's score card
// it prints what the engine holds (fonts, textures, drawables) and the
// process's resident memory, so growth from level to level shows.

#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "game/play/ScreenMemory.h"
#include "game/play/ScreenStandard.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"
#include "support/ScriptedPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int levels = 10;
constexpr std::uint32_t levelLimitMs = 20 * 60000;

// VmRSS of /proc/self/status in KiB; -1 when it cannot be read.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class Session {
public:
    Session()
    {
        harness.useShippedData({{"cheat_keys", "1"}});
        game = harness.playAsNewPlayer("Ann");
    }

    // Plays on until the level's score card is up; false when it does not
    // come in time.
    bool playLevel(int level)
    {
        if (!game)
            return false;
        ScriptedPlayer player(harness, *game);
        return player.playUntil(
            [this, level] {
                endBonusRound();
                answerGuide();
                return game->getLevel() == level && game->getLevelEnd().getScoreCard() != nullptr;
            },
            levelLimitMs);
    }

    void report(int level)
    {
        Engine& engine = harness.engine();
        std::printf("| %d | %zu | %zu | %zu | %.1f |\n", level, engine.getFonts().size(), Texture::entryCount(),
            engine.getSprites().size(), static_cast<double>(residentKiB()) / 1024.0);
        std::fflush(stdout);
    }

private:
    // The memory round is not the scripted player's game: it is ended as a
    // tester ends it.
    void endBonusRound()
    {
        const ScreenDeck& deck = harness.application().getScreenDeck();
        const Screen* round = deck.find<ScreenMemory>();
        const bool current = round && deck.getCurrent() == round;
        if (current && !roundEnded)
            harness.typeText("L");
        roundEnded = current;
    }

    // The guide's announcements (what a level unlocks) wait for his OK.
    void answerGuide()
    {
        const Scene scene = harness.scene();
        const SceneEntry* ok = scene.find("button_pindleOK");
        if (ok && ok->visible)
            harness.click(static_cast<int>(ok->x) + 10, static_cast<int>(ok->y) + 10);
    }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
    bool roundEnded = false;
};

}

int main()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Session session;
    std::printf("| after level | fonts | textures | drawables | resident MiB |\n|---|---|---|---|---|\n");
    for (int level = 1; level <= levels; ++level) {
        if (!session.playLevel(level)) {
            std::fprintf(stderr, "level %d did not end with its score card\n", level);
            return 1;
        }
        session.report(level);
    }
    return 0;
}
