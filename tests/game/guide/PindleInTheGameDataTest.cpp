/*
 * Checks the guide against the game's own data rather than the harness's small tables. The fixture
 * builds harness options from the source tree's properties.xml and assets.xml, copies the named
 * pictures, font, sound and bubble images into the workspace, puts the shop background in, and
 * makes a Pindle for Ann. speaking() has him say a text, runs time and marquee ticks until the
 * page is typed out, and returns the drawn frame. The first test finds where the text is drawn by
 * comparing that frame with a frame of a blank page, and needs it to stay ten pixels inside the
 * bubble sprite; the second needs a maximal name to be cut and to stay inside too.
 */
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "game/guide/Pindle.h"
#include "platform/Paths.h"
#include "state/PlayerState.h"
#include "support/EngineHarness.h"
#include "support/IdleScreenHost.h"
#include "support/LayoutBoxes.h"
#include "support/PixelBox.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// With every property of his places ("pindle..." ).
const std::vector<std::string> guideProperties = {"pindle_slideSpeed", "z_pindle", "z_callout", "z_button_pindleOK",
    "z_background"};
// Asset keys the guide draws or plays; SetUp copies each one's file, at the path the resource
// table gives, into the workspace.
const std::vector<std::string> guideAssets = {"pindle", "pindle_eyes", "button_pindleOK", "font_speech_bitmap",
    "font_speech_metrics", "whistle", "background"};
// Copied by path rather than by key, since no asset key is listed for them; bubble.png is the
// picture the tests measure the text against.
const std::vector<std::string> bubbleFiles = {"data/images/bubble.png", "data/images/blank.png"};

// Paths are taken from the source tree root that the build passes as VINTRA_SOURCE_DIR, so the
// tests read the game's checked-in data and not the workspace's.
std::filesystem::path sourceFile(const std::string& relative)
{
    return std::filesystem::path(VINTRA_SOURCE_DIR) / relative;
}

// Reads one XML table of the game into a fresh key-value table, e.g. data/properties.xml under its
// properties root.
ResourceManager::Table gameTable(const std::string& file, const std::string& root)
{
    ResourceManager::Table table;
    ResourceManager::loadXmlTable(sourceFile("data/" + file).string(), root, table);
    return table;
}

// The guide talks to no screen here: his OK button's page turn comes back
// to him as the application's would.
using LoneHost = IdleScreenHost;

// The guide with the game's own pictures, font, places and texts, over the
// shop's background.
class PindleInTheGameDataTest : public ::testing::Test {
protected:
    // Static because it runs in the harness member's initialiser, before the fixture is fully
    // built. Listed keys are read with at(), so a key missing from the game's file throws instead
    // of silently going empty.
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        const ResourceManager::Table properties = gameTable("properties.xml", "properties");
        for (const std::string& key : guideProperties)
            options.properties[key] = properties.at(key);
        // rfind at position 0 matches only at the start, making this a prefix test:
        // pindle_slideSpeed is caught, z_pindle is not, which is why the z keys are listed by
        // name.
        for (const auto& [key, value] : properties)
            if (key.rfind("pindle", 0) == 0)
                options.properties[key] = value;
        // Forced to 0 whatever the game's file holds, since with the switch on he says nothing.
        options.properties["cheat_ignorePindle"] = "0";
        // Choosing the profile brings its unlock stage along.
        for (int goal = 0; goal <= 8; ++goal)
            options.properties["unlockGoal" + std::to_string(goal)] = properties.at("unlockGoal" + std::to_string(goal));
        // Only the guide's assets go in, each under its game key.
        const ResourceManager::Table assets = gameTable("assets.xml", "assets");
        for (const std::string& key : guideAssets)
            options.assets[key] = assets.at(key);
        return options;
    }

    // After destroyInstance the first instance() call below makes a new manager; each asset path
    // it gives is normalised and then copied from the source tree to the same relative place in
    // the workspace.
    void SetUp() override
    {
        // The game's texts, read anew.
        harness.workspace().writeStrings(sourceFileText("data/english/strings.txt"));
        ResourceManager::destroyInstance();
        std::vector<std::string> files = bubbleFiles;
        for (const std::string& key : guideAssets)
            files.push_back(platform::normalisePath(ResourceManager::instance().getAsset(key)));
        for (const std::string& file : files)
            copyFromGame(file);
        // The background sits at the game's z_background layer, so the guide is drawn over the
        // shop as in play.
        engine.addSpriteByKey("background")->setZ(ResourceManager::instance().getPropertyInt("z_background"));
        player.addProfile("Ann");
        player.selectProfile("Ann");
        // Built last, on the idle host, so a press on his OK button turns his page without any
        // screen taking it.
        guide = std::make_unique<Pindle>(host, &engine, &player);
    }

    // The guide goes first, before the engine, host and player he points at.
    void TearDown() override { guide.reset(); }

    // Makes the folders and replaces any copy left by an earlier test.
    void copyFromGame(const std::string& file)
    {
        const std::filesystem::path target = harness.workspace().root() / file;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(sourceFile(file), target, std::filesystem::copy_options::overwrite_existing);
    }

    // Binary mode keeps the bytes, line endings included; a file that cannot be opened gives an
    // empty string.
    static std::string sourceFileText(const std::string& file)
    {
        std::ifstream in(sourceFile(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // He stands in his place with the page typed out.
    platform::Image speaking(const std::string& text)
    {
        guide->say(text, false, false);
        // One second covers the slide to his place; the 400 marquee ticks then type the page out,
        // and pass() draws the frame that frame() returns.
        harness.advance(1000);
        for (int tick = 0; tick < 400; ++tick)
            engine.tickMarquees();
        harness.pass();
        return harness.frame();
    }

    // Declared first, so options() has run and the engine exists before engine, host, player and
    // guide are initialised from it.
    EngineHarness harness{options()};
    Engine& engine = harness.engine();
    LoneHost host;
    PlayerState player{getSaveFolder(), mainLog()};
    std::unique_ptr<Pindle> guide;
};

// The box of the pixels that differ between two frames.
PixelBox differences(const platform::Image& a, const platform::Image& b)
{
    // b is read at a's coordinates, so both frames are taken the same size; an empty box means
    // nothing differs.
    return PixelBox::around(a, [&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); });
}

TEST_F(PindleInTheGameDataTest, HisFirstLessonFitsInHisBubble)
{
    const platform::Image withText = speaking(ResourceManager::instance().getString("tutorial_level1"));
    const std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    // The test goes on even when saving fails; the picture only serves a person.
    EXPECT_TRUE(savePng(folder / "guide_speaking.png", withText)) << "for a person to look at";

    // The same scene with a page of nothing but a space: what differs is
    // the text.
    guide->clearQueue();
    // Sends the first text off, so the blank page below starts a fresh say() in the same place.
    guide->nextPage();
    // A single space, not an empty text: empty pages are skipped and he would not come at all.
    const platform::Image withoutText = speaking(" ");
    const PixelBox text = differences(withText, withoutText);
    ASSERT_FALSE(text.empty()) << "no text drawn";

    const Scene scene = harness.scene();
    // Scene names this sprite by its path with backslashes; its size comes from the Sprite found
    // below.
    const SceneEntry* bubble = scene.find("data\\images\\bubble.png");
    ASSERT_NE(bubble, nullptr);
    const Sprite* bubbleSprite = nullptr;
    for (const auto& drawable : engine.getSprites()) {
        const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
        if (sprite && sprite->getName() == "data\\images\\bubble.png")
            bubbleSprite = sprite;
    }
    ASSERT_NE(bubbleSprite, nullptr);
    // Ten pixels of margin on every side: a bubble at x 566 and 360 wide lets the text run from
    // 576 to 916.
    EXPECT_GE(text.left, bubble->x + 10);
    EXPECT_LE(text.right, bubble->x + bubbleSprite->getWidth() - 10);
    EXPECT_GE(text.top, bubble->y + 10);
    EXPECT_LE(text.bottom, bubble->y + bubbleSprite->getHeight() - 10);
    EXPECT_NE(scene.find("button_pindleOK"), nullptr);
    EXPECT_TRUE(scene.find("button_pindleOK")->visible);
}

// The longest name allowed, of the widest letter, is one word: it is cut to
// a line of his bubble, and his page stays in it.
TEST_F(PindleInTheGameDataTest, TheLongestNameStaysInHisBubble)
{
    const std::string name(32, 'W');
    player.addProfile(name);
    player.selectProfile(name);
    speaking(ResourceManager::instance().getString("tutorial_level1"));
    const Scene scene = harness.scene();
    const std::vector<LayoutBox> bubble = visibleBoxes(scene, "data\\images\\bubble.png");
    ASSERT_EQ(bubble.size(), 1u);
    const std::string page = guide->currentPage();
    EXPECT_NE(page.find("WWW..."), std::string::npos) << page;
    const std::vector<LayoutBox> text = visibleBoxes(scene, page);
    // One box each, so expectInside measures the one text against the one bubble.
    ASSERT_EQ(text.size(), 1u);
    expectInside(text, bubble.front());
}

}
