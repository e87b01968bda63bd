/*
 * Runs the playing screen. Records fall in columns, and the player drags covers, turntables,
 * clocks and cleaners from a pool of slots into the boxes below the columns. A caught cover goes
 * into its genre's crate, and the crates join the player's collection at the level's end. The
 * constructor builds sounds, buttons and intro texts and then resets the game; startLevel fills
 * the pool and drops the first records, and updateRecords moves them on each tick, so that each
 * one is caught, shattered and piled, or replaced. Delayed steps run on several timer sets, and
 * leaveLevel cancels the level's ones. The held, playing and running flags decide what the mouse
 * and the record tick may do.
 */
#include "game/ScreenStandard.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/MusicStream.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/TextSprite.h"
#include "engine/Utilities.h"
#include "engine/ui/Button.h"
#include "game/Cleaner.h"
#include "game/Cover.h"
#include "game/CoverBox.h"
#include "game/CoverClock.h"
#include "game/Crate.h"
#include "game/InitException.h"
#include "game/Record.h"
#include "game/ScoreCard.h"
#include "game/Score.h"
#include "game/Single.h"
#include "game/SingleCover.h"
#include "game/SingleCoverBox.h"
#include "game/Turntable.h"
#include "platform/Random.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"
#include "state/Genre.h"
#include "state/PlayerState.h"
#include "state/UnlockGoals.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t transparent = 0;
constexpr std::uint32_t goColour = 0xFFA2D156;
constexpr int introWrapWidth = 800;
constexpr std::uint32_t secondMs = 1000;
constexpr float screenWidth = 1024;
constexpr float farDistance = 100000;
// A genre value for "no new crate". addCrate ignores it, and pickNewCrateGenre returns it once all
// eight genres have a crate.
constexpr int noGenreLeft = 9;
constexpr float crateFadeSpeed = 5;
constexpr float introBackgroundFadeSpeed = 6;
constexpr int levelMusicVolume = 65;
constexpr int fullVolume = 100;
constexpr float musicFadeSeconds = 2.5f;
// A limit on the number of items that dealItem makes for one deal.
constexpr int maxDealTries = 100;
constexpr std::uint32_t needleDropMs = 1000;
constexpr int turntableFlashes = 5;
constexpr int blinkSteps = 6;
constexpr int blinkStars = 17;
constexpr int blinkRemovalSteps = 7;
constexpr std::uint32_t crateSlideDelayMs = 500;
constexpr std::uint32_t crateEmptyDelayMs = 1000;
constexpr std::uint32_t perCrateMs = 2700;
constexpr float crateSlideMs = 500;
constexpr std::uint32_t unlockAfterLevelMs = 4000;
constexpr int developerCrateCovers = 9;
constexpr int autoCrateEasing = -2;
// The kind values that fillPool and makeItem take for a prize, and the unlock stages that
// UnlockGoals must report before each item can be dealt.
constexpr int turntableKind = 6;
constexpr int clockKind = 3;
constexpr int platinumCleanerKind = 4;
constexpr int cleanerKind = 5;
constexpr int turntableStage = 1;
constexpr int clockStage = 3;
constexpr int cleanerStage = 4;
constexpr int platinumCleanerStage = 6;
// The singles level deals 60 single covers; another mode deals 12 per single column, so mode 1
// gives 12.
constexpr int singlesInBonusLevel = 60;
constexpr int singlesPerMode = 12;
constexpr int goldBarFlashes = 3;
constexpr int platinumBarFlashes = 4;
constexpr int highDropBonus = 1000;
constexpr int mediumDropBonus = 500;
constexpr int lowDropBonus = 100;
constexpr int dropBonusMessageAbove = 10;
constexpr int rareOverlayAbove = 13;
constexpr float rareFadeSpeed = 2;
// Counted from the rare catch, the cover slides for 1100 ms. The inventory opens at 2000 ms, the
// cover fades from 3500 ms and is deleted at 4500 ms.
constexpr float rareCoverSlideMs = 1100;
constexpr std::uint32_t rareInventoryMs = 2000;
constexpr std::uint32_t rareRevealMs = 3500;
constexpr std::uint32_t rareCoverGoneMs = 4500;

// pileBrokenRecord picks from the first 2, the first 6 or all 8 entries, depending on how high the
// column's pile already stands.
const char* const brokenRecordKeys[] = {"brokenRecordsHalf1", "brokenRecordsHalf2", "brokenRecordsHalf1_flip",
    "brokenRecordsHalf2_flip", "brokenRecordsOne", "brokenRecordsOne_flip", "brokenRecordsTwo",
    "brokenRecordsTwo_flip"};
// The order in which new crate genres are offered.
const int crateGenreOrder[] = {4, 0, 3, 7, 6, 2, 1, 5};
// Genre music by genre index.
const char* const genreMusicKeys[] = {"music_rock", "music_jazz", "music_disco", "music_hiphop", "music_country",
    "music_reggae", "music_techno", "music_classical"};

// cheat_keys must be exactly 1; for autoMatch any non-zero value will do.
bool cheatKeys()
{
    return propertyInt("cheat_keys") == 1;
}

bool autoMatch()
{
    return propertyInt("cheat_autoMatch") != 0;
}

void showHalo(RecordHolder& holder)
{
    // Only a hoverable sprite has a halo, and the static cast relies on isHoverable for that.
    Sprite* sprite = holder.getSprite();
    if (sprite->isHoverable())
        static_cast<Hoverable*>(sprite)->showHalo();
}

int genreOf(const RecordHolder& holder)
{
    // The result is -1 for any holder that is not a Cover, and for a cover without a genre icon;
    // dropOnCrate refuses such a holder.
    const auto* cover = dynamic_cast<const Cover*>(&holder);
    return cover && cover->getGenreIcon() ? cover->getGenreIcon()->getGenre() : -1;
}

// The messages over a record are drawn from its label's height up.
int labelZ(const Record& record)
{
    const Sprite* label = record.getLabelSprite();
    return label ? label->getZ() : propertyInt("z_label");
}

// "hiphop" becomes "HIP HOP", and other names are just upper-cased. Each letter goes through
// unsigned char so that toupper never sees a negative value.
std::string introGenreName(int genre)
{
    std::string name = genreName(genre);
    if (name == "hiphop")
        name = "hip hop";
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

}

ScreenStandard::ScreenStandard(
    Roles<PlayingHost, GameFlow, MenuFlow, AlbumCovers> roles, Engine* engine, PlayerState* player, int mode)
    : ScreenCover(roles, engine, player, "background")
    , albumCovers(roles.get<AlbumCovers>())
    , recordStartY(propertyInt("recordStart_y"))
    , shatterLength(propertyInt("recordShatter_length"))
    , mode(mode)
    , stereo(engine)
    , gameLog(player->getCurrentProfileName())
    , lightBars(engine)
    , messages(timers)
    , rareTimers(timers)
{
    // The message of a failed build goes to the engine's error text before it is rethrown, so the
    // caller still sees the exception.
    try {
        build();
    } catch (const std::runtime_error& error) {
        engine->setErrorText(error.what());
        throw;
    }
}

void ScreenStandard::build()
{
    // The buttons must exist before resetGame, because rebuildColumns hides and disables the pause
    // button.
    loadMusic();
    loadSamples();
    // One above the background; the light bars share this z with the buttons.
    const int buttonZ = propertyInt("z_background") + 1;
    // The buttons keep raw pointers to these functors, which the screen owns.
    shuffleClick = std::make_unique<TSpecificFunctor<ScreenStandard>>(this, &ScreenStandard::onShuffleClicked);
    pauseClick = std::make_unique<TSpecificFunctor<ScreenStandard>>(this, &ScreenStandard::onPauseClicked);
    shuffleButton = std::make_unique<Button>(engine, "button_shuffle", shuffleClick.get());
    shuffleButton->setPosition(propertyFloat("button_shuffle_x"), propertyFloat("button_shuffle_y"));
    pauseButton = std::make_unique<Button>(engine, "button_pause", pauseClick.get());
    pauseButton->setPosition(propertyFloat("button_pause_x"), propertyFloat("button_pause_y"));
    // Out of sight while it cannot pause: from a level's set-up to its intro
    // and after its end.
    pauseButton->setVisibilityFollowsEnabling(true);
    for (Button* button : {shuffleButton.get(), pauseButton.get()}) {
        button->setZ(buttonZ);
        engine->addControl(button);
    }
    defaultFont = engine->addFontByKey("font_default");
    makeIntroTexts();
    resetGame();
    autoCrateOn = resources().getProperty("autoCrate") == "true";
    lightBars.setPosition(propertyFloat("lightBar_x"), propertyFloat("lightBar_y"));
    lightBars.setZ(buttonZ);
    show();
    // The stereo is registered as a fadeable for the screen's whole life, and the destructor takes
    // it off again.
    engine->addFadeable(&stereo);
}

ScreenStandard::~ScreenStandard()
{
    // Pending callbacks are cancelled first, so none runs on a screen that is half torn down.
    timers.cancelAll();
    // The celebrated cover and its record go before the overlay they were drawn over.
    endRareCelebration();
    removePopup(rareOverlay);
    for (Sprite* sprite : leavingSprites)
        removeEffectSprite(sprite);
    engine->removeFadeable(&stereo);
    scoreCard.reset();
    clearFallingRecords();
    deleteCrates();
    deleteBoxes();
    removeMarkers();
    for (Sprite** popup : {&tutorialPopup, &clockTip, &cleanerTip, &turntableTip, &dragTip, &bigGenreIcon})
        removePopup(*popup);
    for (TextSprite* text : {introNumber, introName, introGo})
        engine->removeSprite(text);
    engine->removeSprite(introBackground);
}

void ScreenStandard::loadMusic()
{
    ingameMusic[0] = engine->addStream(resources().getProperty("music_ingame1"), true);
    ingameMusic[1] = engine->addStream(resources().getProperty("music_ingame2"), true);
    // Starting on the second track means the first showLevelIntro switches to the first one.
    currentMusic = ingameMusic[1];
    // genreStreams is indexed by genre in the order of genreMusicKeys, so it can hold at most
    // eight streams.
    for (std::size_t genre = 0; genre < genreStreams.size(); ++genre)
        genreStreams[genre] = engine->addStream(resources().getProperty(genreMusicKeys[genre]), true);
}

SoundSample* ScreenStandard::loadSample(const std::string& key, const std::string& volumeKey)
{
    // The asset and the volume come from separate keys, so several samples can share one volume,
    // as goldMatch shares the record match's.
    SoundSample* sample = engine->addSample(resources().getAsset(key), key, false);
    sample->setVolume(propertyInt(volumeKey));
    return sample;
}

void ScreenStandard::loadSamples()
{
    recordScratch = loadSample("recordScratch", "volume_recordScratch");
    recordClick = loadSample("recordClick", "volume_recordClick");
    recordMatch = loadSample("recordMatch", "volume_recordMatch");
    goldMatch = loadSample("goldMatch", "volume_recordMatch");
    needleDrop = loadSample("needleDrop", "volume_needleDrop");
    cardSound = loadSample("cardSound", "volume_cardDeal");
    dropCover = loadSample("dropCover", "volume_dropCover");
    levelIntroSamples[0] = loadSample("levelIntro1", "volume_levelIntro");
    levelIntroSamples[1] = loadSample("levelIntro2", "volume_levelIntro");
    levelIntroSamples[2] = loadSample("levelIntro3", "volume_levelIntro");
    ticking = loadSample("ticking", "volume_ticking");
    clickClock = loadSample("clickClock", "volume_clickClock");
    clickCover = loadSample("clickCover", "volume_clickCover");
}

void ScreenStandard::makeIntroTexts()
{
    engine->addFontByKey("font_score");
    BitmapFont* introFont = engine->addFontByKey("font_levelIntro");
    BitmapFont* bigFont = engine->addFontByKey("font_levelIntroBig");
    const float backgroundX = propertyFloat("levelIntroBg_x");
    const float backgroundY = propertyFloat("levelIntroBg_y");
    const float x = backgroundX + propertyFloat("levelIntro_x");
    const int z = propertyInt("z_levelIntro");
    // The three texts share one x; each y is the background's y plus its own offset, and the texts
    // stand one z above the background.
    introNumber = engine->addTextSprite("", bigFont, x, backgroundY + propertyFloat("levelIntro_levelNumber_y"), white,
        introWrapWidth);
    introName = engine->addTextSprite("", introFont, x, backgroundY + propertyFloat("levelIntro_levelName_y"), white,
        introWrapWidth);
    introGo = engine->addTextSprite("", bigFont, x, backgroundY + propertyFloat("levelIntro_go_y"), white,
        introWrapWidth);
    for (TextSprite* text : {introNumber, introName, introGo})
        text->setZ(z + 1);
    introBackground = engine->addSpriteByKey("levelIntroBg");
    introBackground->setPosition(backgroundX, backgroundY);
    introBackground->setZ(z);
    // Stays hidden until introShowLevel shows it.
    introBackground->hide();
}

// The button's int argument is not used.
void ScreenStandard::onShuffleClicked(int)
{
    playingHost.onShuffle();
}

void ScreenStandard::onPauseClicked(int)
{
    gameFlow.pauseGame();
}

void ScreenStandard::tickSeconds()
{
    // Runs once a second from the timer that startLevel starts; leaveLevel's cancelAll stops it.
    ++levelStats.seconds;
}

bool ScreenStandard::isPastLevel1() const
{
    return level > 1;
}

bool ScreenStandard::isPastLevel2() const
{
    return level > 2;
}

// The guide moves to the high place when any box stands above the clear line, that is, when broken
// records have pushed it up. The bool argument is not used.
std::string ScreenStandard::guidePlace(bool) const
{
    const float clearLine = propertyFloat("pindle_left_boxesBelow_y");
    const bool boxHigh = std::any_of(boxes.begin(), boxes.end(), [clearLine](const CoverBox* box) {
        return box->getY() < clearLine;
    });
    return boxHigh ? "pindle_leftHigh" : lessonGuidePlace;
}

bool ScreenStandard::canPause() const
{
    // The pause button is enabled only from showLevelIntro until hideAndDisable runs at the score
    // card or at the next set-up.
    return pauseButton->isEnabled();
}

int ScreenStandard::columnX(int column) const
{
    return propertyInt("record_col" + std::to_string(column) + "_x");
}

int ScreenStandard::shatterLine(int x) const
{
    // An x without a line gives 0, so a record there would shatter as soon as its y passed 0.
    const auto line = shatterLines.find(x);
    return line == shatterLines.end() ? 0 : line->second;
}

// Layout.

platform::Point ScreenStandard::coverPoolSlotPosition(int column, int row, bool half)
{
    // With spacings of 100 and 120, column 2 and row 1 lie 200 and 120 from the pool's corner, or
    // 100 and 60 at half scale. The result is truncated to int.
    const float scale = half ? 0.5f : 1.0f;
    const float x = propertyFloat("coverPool_coverLeft")
        + static_cast<float>(column) * propertyFloat("coverPool_coverSpacing_horiz") * scale;
    const float y = propertyFloat("coverPool_coverTop")
        + static_cast<float>(row) * propertyFloat("coverPool_coverSpacing_vert") * scale;
    return {static_cast<int>(x), static_cast<int>(y)};
}

// The fallback when every slot is taken. x lies between left - width / 2 and right - width, and y
// between top and bottom - height. Callers pass the height first.
platform::Point ScreenStandard::randomCoverPoolPosition(int height, int width)
{
    const float r1 = static_cast<float>(randomInt(0, platform::Random::maximum)) / platform::Random::maximum;
    const float r2 = static_cast<float>(randomInt(0, platform::Random::maximum)) / platform::Random::maximum;
    const int left = propertyInt("coverPool_left");
    const int top = propertyInt("coverPool_top");
    const float x = static_cast<float>(left - width / 2)
        + r1 * static_cast<float>(propertyInt("coverPool_right") - left - width / 2);
    const float y = static_cast<float>(top) + r2 * static_cast<float>(propertyInt("coverPool_bottom") - top - height);
    return {static_cast<int>(x), static_cast<int>(y)};
}

void ScreenStandard::restackCovers()
{
    // Each holder in pool order gets the next z, so later items draw above earlier ones; a
    // turntable resting in a box drops to just above the background instead. With z_cover_min 100
    // and three items, they get 100, 101 and 102, and the held item 103.
    int z = propertyInt("z_cover_min");
    for (RecordHolder* holder : pool) {
        if (holder->isTurntable() && holder != activeHolder && isInBox(holder))
            holder->setZ(propertyInt("z_background") + 1);
        else
            holder->setZ(z);
        ++z;
    }
    if (activeHolder)
        activeHolder->setZ(z);
}

void ScreenStandard::layoutCrates()
{
    // Crates fill columns of rows crates each; with 2 rows, crate 3 goes to column 1, row 1. max
    // guards the division against a rows property of 0.
    const int rows = std::max(1, propertyInt("crate_rows"));
    for (std::size_t i = 0; i < crateList.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) / rows);
        const auto row = static_cast<float>(static_cast<int>(i) % rows);
        Crate* crate = crateList[i];
        crate->setPosition(propertyFloat("crate_x") + column * propertyFloat("crate_spacing_x"),
            propertyFloat("crate_y") + row * propertyFloat("crate_spacing_y"));
        crate->setColour(white);
        // Each crate also gets its colour back and starts its per-level count again.
        crate->clearLevelCount();
    }
}

void ScreenStandard::createBoxes(int boxMode)
{
    // The first 3 - boxMode columns get full boxes. Each single column then gets two half boxes,
    // the second one shifted by half a column. With mode 1, boxes 0 and 1 are full ones in columns
    // 0 and 1, and boxes 2 and 3 are half boxes in column 2.
    for (int i = 0; i < 3 - boxMode; ++i) {
        boxes.push_back(new CoverBox(engine));
        positionBox(i, i, false);
    }
    for (int i = 0; i < 2 * boxMode; ++i) {
        boxes.push_back(new SingleCoverBox(engine));
        positionBox(static_cast<int>(boxes.size()) - 1, 3 - boxMode + i / 2, i % 2 == 1);
    }
    for (CoverBox* box : boxes) {
        if (isShown())
            box->show();
        else
            box->hide();
    }
}

void ScreenStandard::positionBox(int index, int column, bool half)
{
    int x = columnX(column);
    // Half of the distance between two columns.
    if (half)
        x += (columnX(2) - columnX(1)) / 2;
    boxes[static_cast<std::size_t>(index)]->setPosition(static_cast<float>(x + propertyInt("boxOffset_x")),
        propertyFloat("coverBox_y"));
    // The list is copied because deleteRecord changes falling. Shattered records lying at the
    // box's x go.
    for (Record* record : std::vector<Record*>(falling.begin(), falling.end()))
        if (record->isShattered() && static_cast<int>(record->getX()) == x)
            deleteRecord(record);
}

void ScreenStandard::rebuildColumns()
{
    // The pause button stays off until the level intro.
    pauseButton->hideAndDisable();
    createBoxes(mode);
    clearCovers();
    stereo.setPosition(propertyFloat("stereo_x"), propertyFloat("stereo_y"));
    // Every full column starts with its shatter line at the bottom of the pile area.
    for (int column = 0; column < 3; ++column)
        shatterLines[columnX(column)] = propertyInt("recordShatter_y");
    // The second single of a single column falls in its right half, which
    // piles up from the same line.
    for (int column = 3 - mode; column < 3; ++column)
        shatterLines[columnX(column) + (columnX(2) - columnX(1)) / 2] = propertyInt("recordShatter_y");
}

void ScreenStandard::resetColumn(int x, int columnIndex)
{
    // The column's line goes back to the start, its broken piles go, and its box (if the index has
    // one) returns to the rest height.
    shatterLines[x] = propertyInt("recordShatter_y");
    removeColumnMarkers(x);
    if (columnIndex < static_cast<int>(boxes.size())) {
        CoverBox* box = boxes[static_cast<std::size_t>(columnIndex)];
        box->setPosition(box->getX(), propertyFloat("coverBox_y"));
    }
}

void ScreenStandard::addCrate(int genre, int levelIndex)
{
    if (genre == noGenreLeft)
        return;
    // The crate's index is its place in crateList, and it calls onCrateRecordCounted for each
    // cover it counts. It shares the screen's timers and star bursts.
    auto* crate = new Crate(engine, genre, defaultFont, levelIndex, static_cast<int>(crateList.size()),
        [this](RecordHolder* cover) { onCrateRecordCounted(cover); }, timers, bursts);
    // The crate starts transparent and fades in.
    crate->setColour(transparentWhite);
    crate->fade(white, crateFadeSpeed, {});
    crateList.push_back(crate);
}

void ScreenStandard::markBrokenRecord(Sprite* marker)
{
    // The sparkle burst is centred on the marker and covers its size.
    if (propertyInt("brokenRecords_sparkle") != 0) {
        const float width = marker->getWidth();
        const auto height = static_cast<float>(marker->getHeight());
        bursts.burst(marker->getX() + width / 2, marker->getY() + height / 2, width, height, blinkStars);
    }
    const bool blink = propertyInt("brokenRecords_blink") != 0;
    if (blink || propertyInt("brokenRecords_lightUp") != 0)
        marker->showBlinkImage(*engine);
    if (!blink)
        return;
    // A second call for the same marker replaces its timer set, and removeEffectSprite drops this
    // entry before the sprite goes.
    auto& markerTimers = blinkTimers[marker];
    markerTimers = std::make_unique<PendingTimers>(timers);
    const int increment = propertyInt("brokenRecordBlinkIncrement");
    // Odd steps hide the blink image and even steps show it again. With an increment of 100 ms, it
    // hides at 100, 300 and 500 ms and shows at 200, 400 and 600 ms, so it ends up shown.
    for (int step = 1; step <= blinkSteps; ++step) {
        const auto at = static_cast<std::uint32_t>(step * increment);
        if (step % 2 == 1)
            markerTimers->after(at, [marker] { marker->hideBlinkImage(); });
        else
            markerTimers->after(at, [this, marker] { marker->showBlinkImage(*engine); });
    }
}

void ScreenStandard::removeEffectSprite(Sprite* sprite)
{
    blinkTimers.erase(sprite);
    engine->removeSprite(sprite);
}

void ScreenStandard::removeAfterBlink(Sprite* sprite)
{
    // While the sprite waits, it stays in leavingSprites so that show, hide, leaveLevel and the
    // destructor can reach it.
    leavingSprites.push_back(sprite);
    // Seven increments is one past the last blink step: with 100 ms, the sprite goes at 700 ms,
    // after the last show at 600 ms.
    const auto delay = static_cast<std::uint32_t>(propertyInt("brokenRecordBlinkIncrement") * blinkRemovalSteps);
    timers.after(delay, [this, sprite] {
        leavingSprites.erase(std::find(leavingSprites.begin(), leavingSprites.end(), sprite));
        removeEffectSprite(sprite);
    });
}

void ScreenStandard::showMarker(Sprite* marker)
{
    // A marker with a blink image shows the image instead of itself.
    if (Sprite* blink = marker->getBlinkImage())
        blink->show();
    else
        marker->show();
}

void ScreenStandard::hideMarker(Sprite* marker)
{
    marker->hide();
    marker->hideBlinkImage();
}

bool ScreenStandard::hasGenreIcon(int genre) const
{
    return std::any_of(crateList.begin(), crateList.end(), [genre](const Crate* crate) {
        return crate->getGenre() == genre;
    });
}

// The covers still in the crates or on their way to the score card go with
// them.
void ScreenStandard::deleteCrates()
{
    for (Crate* crate : crateList)
        delete crate;
    crateList.clear();
    // A filed cover's record is deleted before the cover.
    for (RecordHolder* cover : filed) {
        if (Record* record = cover->getRecord())
            deleteRecord(record);
        delete cover;
    }
    filed.clear();
}

void ScreenStandard::deleteBoxes()
{
    // Boxes are deleted from the back.
    while (!boxes.empty()) {
        delete boxes.back();
        boxes.pop_back();
    }
}

void ScreenStandard::removeMarkers()
{
    for (Sprite* marker : brokenMarkers)
        removeEffectSprite(marker);
    brokenMarkers.clear();
}

void ScreenStandard::removeColumnMarkers(int x)
{
    // The loop runs over a copy because matches are erased from brokenMarkers as it goes. The x is
    // compared truncated to int.
    for (Sprite* marker : std::vector<Sprite*>(brokenMarkers)) {
        if (static_cast<int>(marker->getX()) != x)
            continue;
        brokenMarkers.erase(std::find(brokenMarkers.begin(), brokenMarkers.end(), marker));
        removeEffectSprite(marker);
    }
}

void ScreenStandard::emptyBoxes()
{
    for (CoverBox* box : boxes)
        box->takeCover();
}

bool ScreenStandard::isInBox(const RecordHolder* holder) const
{
    return std::any_of(boxes.begin(), boxes.end(), [holder](const CoverBox* box) {
        return box->getCover() == holder;
    });
}

void ScreenStandard::prepareCrates()
{
    const std::string& style = player->getInventory().musicStyle;
    int genre = noGenreLeft;
    // On level 1, the player's chosen music style picks the first crate when it names a genre; an
    // unknown name is logged, and a random genre is used instead.
    if (level == 1 && !style.empty() && style != "i love it all!") {
        try {
            genre = genreFromName(style);
        } catch (const std::runtime_error&) {
            mainLog().writeString("Unknown music style \"" + style + "\": a crate of any genre");
        }
    }
    // Levels 4, 7 and 10 add no crate unless the style chose one; other levels add a genre that
    // has no crate yet.
    if (genre == noGenreLeft && (level == 1 || (level != 4 && level != 7 && level != 10)))
        genre = pickNewCrateGenre();
    // A genre that already has a crate adds nothing.
    if (!hasGenreIcon(genre))
        addCrate(genre, level);
    // From here on, crates and pool items take part in the screen's fades again.
    showPoolItems = true;
    layoutCrates();
}

int ScreenStandard::pickNewCrateGenre() const
{
    // The order only decides the order of the candidate list; the pick among the candidates is
    // random.
    std::vector<int> missing;
    for (const int genre : crateGenreOrder)
        if (!hasGenreIcon(genre))
            missing.push_back(genre);
    if (missing.empty())
        return noGenreLeft;
    return missing[static_cast<std::size_t>(randomInt(0, static_cast<int>(missing.size()) - 1))];
}

// Showing, hiding and fading.

void ScreenStandard::show()
{
    ScreenCover::show();
    for (CoverBox* box : boxes)
        box->show();
    for (Crate* crate : crateList)
        crate->show();
    stereo.show();
    shuffleButton->show();
    // The pause button appears only while it can be used.
    if (pauseButton->isEnabled())
        pauseButton->show();
    for (Sprite* marker : brokenMarkers)
        showMarker(marker);
    for (Sprite* sprite : leavingSprites)
        showMarker(sprite);
    for (Sprite* popup : {tutorialPopup, clockTip, cleanerTip, turntableTip})
        if (popup)
            popup->show();
}

void ScreenStandard::hide()
{
    // Ending the rare catch first means its overlay and cover do not stay on the hidden screen.
    finishRareCatch();
    ScreenCover::hide();
    for (CoverBox* box : boxes)
        box->hide();
    for (Crate* crate : crateList)
        crate->hide();
    stereo.hide();
    shuffleButton->hide();
    pauseButton->hide();
    for (Sprite* marker : brokenMarkers)
        hideMarker(marker);
    for (Sprite* sprite : leavingSprites)
        hideMarker(sprite);
    for (Sprite* popup : {tutorialPopup, clockTip, cleanerTip, turntableTip})
        if (popup)
            popup->hide();
    // The light bars, intro, floating messages and star bursts are cleared rather than hidden, so
    // none of them comes back with show.
    lightBars.reset();
    lightBars.hideAll();
    hideLevelIntro();
    messages.clear();
    bursts.clear();
}

void ScreenStandard::hideLevelIntro()
{
    introBackground->hide();
    for (TextSprite* text : {introNumber, introName, introGo})
        text->hide();
    if (bigGenreIcon)
        bigGenreIcon->hide();
}

void ScreenStandard::pause()
{
    ScreenCover::pause();
    // Star bursts still running are dropped while the game is paused.
    bursts.clear();
}

std::vector<Fadeable*> ScreenStandard::collectFadeables()
{
    std::vector<Fadeable*> fadeables(boxes.begin(), boxes.end());
    // Crates, pool items and the rare cover take part only while showPoolItems is set; emptyCrates
    // clears it at the level's end. Falling records always take part.
    if (showPoolItems)
        fadeables.insert(fadeables.end(), crateList.begin(), crateList.end());
    fadeables.push_back(shuffleButton.get());
    fadeables.push_back(pauseButton.get());
    fadeables.push_back(score->getTextSprite());
    fadeables.insert(fadeables.end(), brokenMarkers.begin(), brokenMarkers.end());
    if (showPoolItems)
        fadeables.insert(fadeables.end(), pool.begin(), pool.end());
    if (showPoolItems && rareCover)
        fadeables.push_back(rareCover);
    fadeables.insert(fadeables.end(), falling.begin(), falling.end());
    return fadeables;
}

// The stereo lives as long as the screen, so its fade carries the
// completion: a faded item deleted on the way cannot lose it.
void ScreenStandard::fadeInWith(std::function<void()> callback)
{
    show();
    const float speed = propertyFloat("fadeSpeed");
    for (Fadeable* fadeable : collectFadeables())
        fadeable->fadeTo(white, speed);
    stereo.fade(white, speed, std::move(callback));
}

void ScreenStandard::fadeIn()
{
    fadeInWith({});
}

void ScreenStandard::fadeOut()
{
    const float speed = propertyFloat("fadeSpeed");
    for (Fadeable* fadeable : collectFadeables())
        fadeable->fadeTo(transparent, speed);
    // The screen hides only once the stereo's fade has finished.
    stereo.fade(transparent, speed, [this] { hide(); });
}

void ScreenStandard::setHeld(bool hold)
{
    Screen::setHeld(hold);
    // On release, a finished game goes to the high scores and nothing else runs. Otherwise a
    // deferred intro starts, and then the waiting lessons come.
    if (!hold && gameOverSet) {
        leaveForHighScores();
        return;
    }
    if (!hold && introDeferred) {
        introDeferred = false;
        showLevelIntro();
    }
    if (!hold)
        giveWaitingLessons();
}

void ScreenStandard::update(float milliseconds)
{
    lightBars.update(milliseconds);
    // Not while a lesson waits for its item: the lesson's last page would
    // get the OK button of a page with more to come.
    if (popupShowing() || tipShown("tutorial_clickOnRecord") || !allBoxesFilled())
        return;
    // Time counts only while every box holds an item and no pop-up is up. With a threshold of 5000
    // ms, the click tip comes after five such seconds and holds the screen.
    clickTipTime += milliseconds;
    if (clickTipTime > propertyFloat("timeForRecordClickTutorial") && showTip("tutorial_clickOnRecord"))
        setHeld(true);
}

bool ScreenStandard::allBoxesFilled() const
{
    return std::all_of(boxes.begin(), boxes.end(), [](const CoverBox* box) { return box->hasCover(); });
}

int ScreenStandard::onKey(int code)
{
    ScreenCover::onKey(code);
    if (!cheatKeys())
        return 0;
    // With the cheat keys on, '2' to '9' skip code - '1' levels, so '4' skips three. The key is
    // always reported as not taken.
    if (code >= '2' && code <= '9')
        skipLevels(code - '1');
    else if (code == 'S' || code == 's')
        recordsCaught += 10;
    else if (code == 'C' || code == 'c')
        dealItem(false, 0, true, false, false);
    else if (code == 'G' || code == 'g')
        gameOver();
    else if (code == 'L' || code == 'l')
        endLevelNow();
    else if (code == 'P' || code == 'p')
        setHeld(!held);
    else if (code == 'u')
        fillCratesForTesting();
    return 0;
}

void ScreenStandard::skipLevels(int count)
{
    // Each skip runs the level's end with advance set. The ten extra catches make the records fall
    // faster.
    for (int i = 0; i < count; ++i)
        afterLevel(true, false);
    recordsCaught += 10;
}

void ScreenStandard::endLevelNow()
{
    running = false;
    openScoreCard();
    // The level ends 100 ms after the score card has slid in.
    const auto delay = static_cast<std::uint32_t>(propertyInt("stats_bg_slideLength") + 100);
    timers.after(delay, [this] { afterLevel(false, false); });
}

void ScreenStandard::fillCratesForTesting()
{
    for (Crate* crate : crateList) {
        for (int i = 0; i < developerCrateCovers; ++i) {
            // The test covers are hidden and go into filed, so deleteCrates frees them.
            auto* cover = new Cover(engine, &crateList, this, false, "", true);
            cover->hide();
            filed.push_back(cover);
            crate->addRecord(cover);
        }
    }
}

std::string ScreenStandard::customListId() const
{
    return player->getInventory().getCustomListId();
}

std::string ScreenStandard::recordToFindName() const
{
    return playingHost.getRecordToFindName();
}

void ScreenStandard::say(const std::string& key)
{
    if (Guide* guide = application->getPindle())
        guide->say(resources().getString(key), false, false);
}

// Level set-up and the pool.

void ScreenStandard::resetForLevel(int prize)
{
    // leaveLevel cancels the last level's timers before the counters start again.
    leaveLevel();
    levelStats = LevelStats();
    recordsBroken = 0;
    shattersThisLevel = 0;
    levelComplete = false;
    specialDealt = false;
    // Starting the catch count at 2 x level - 2 (4 on level 3) makes recordSpeed start each level
    // faster.
    recordsCaught = 2 * level - 2;
    slots.fill(nullptr);
    // Whatever the last level left falling (shattered records waiting for
    // their clean-up) goes now.
    deleteAllRecords();
    // Waiting columns are forgotten only after their records are gone, and the crates are ready
    // before the loading covers take the newest crate's genre.
    emptyColumns.clear();
    for (int column = 0; column < 3; ++column)
        resetColumn(columnX(column), column);
    prepareCrates();
    clearCovers();
    pauseButton->hideAndDisable();
    albumCovers.showLoadingCovers(genreName(crateList.back()->getGenre()), prize, true, std::nullopt);
}

void ScreenStandard::startLevel(int prize)
{
    running = true;
    // The seconds count runs until leaveLevel cancels the timers.
    timers.every(secondMs, [this] { tickSeconds(); });
    try {
        fillPool(mode, prize);
        createRecords(mode, prize);
    } catch (const std::exception& error) {
        mainLog().writeString(std::string("Level set-up failed: ") + error.what());
        throw InitException("unable to initialize level.");
    }
    playing = false;
    // While the guide holds the screen, the intro waits, and setHeld starts it on release.
    if (held)
        introDeferred = true;
    else
        showLevelIntro();
}

void ScreenStandard::fillPool(int fillMode, int prize)
{
    const int singles = fillMode == singlesMode ? singlesInBonusLevel : fillMode * singlesPerMode;
    for (int i = 0; i < singles; ++i) {
        auto* single = new SingleCover(engine, &crateList);
        const platform::Point at = nearestFreeSlot(single);
        single->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        pool.push_back(single);
    }
    if (fillMode < singlesMode) {
        // The first forced items are of the prize's kind: 3 clocks, 1 platinum cleaner, or 2
        // cleaners or turntables.
        int forced = prize == clockKind ? 3 : prize == platinumCleanerKind ? 1
            : (prize == cleanerKind || prize == turntableKind) ? 2 : 0;
        // Mode 0 deals 15 items and mode 1 deals 12. Item 3 must differ from every item in the
        // pool, and later items from the pool's fourth item.
        const int items = (5 - fillMode) * 3;
        for (int i = 0; i < items; ++i) {
            const int kind = forced > 0 ? prize : 0;
            if (forced > 0)
                --forced;
            dealItem(false, kind, false, i == 3, i > 3);
        }
    }
    cardSound->play();
    restackCovers();
}

RecordHolder* ScreenStandard::dealItem(bool single, int kind, bool playSound, bool uniqueAgainstAll,
    bool uniqueAgainstFourth)
{
    // After the level is complete, nothing is dealt and null comes back.
    if (levelComplete)
        return nullptr;
    RecordHolder* item = makeItem(single, kind);
    // A catalogue too small for the rule would try for ever: the last
    // candidate is taken.
    for (int tries = 1; tries < maxDealTries && repeatsTexture(*item, uniqueAgainstAll, uniqueAgainstFourth); ++tries) {
        delete item;
        item = makeItem(single, kind);
    }
    // nearestFreeSlot reserves the slot at once, so a later deal in the same step cannot take it.
    platform::Point target = nearestFreeSlot(item);
    if (item->isTurntable()) {
        target.x -= propertyInt("turntableOffset_x");
        target.y -= propertyInt("turntableOffset_y");
    }
    if (item->isSpecial())
        specialDealt = true;
    // The item enters from just beyond the top right corner and becomes ready in onItemArrived
    // when its slide ends.
    item->setPosition(screenWidth + item->getSprite()->getWidth(),
        -static_cast<float>(item->getSprite()->getHeight()));
    item->setReady(false);
    item->slideOverEasedThen(static_cast<float>(target.x), static_cast<float>(target.y),
        propertyFloat("coverSlideLength"), 0, [this, item] { onItemArrived(item); });
    pool.push_back(item);
    restackCovers();
    if (playSound)
        cardSound->play();
    refillEmptyColumns();
    return item;
}

RecordHolder* ScreenStandard::makeItem(bool single, int kind)
{
    if (single)
        return new SingleCover(engine, &crateList);
    const UnlockGoals& goals = UnlockGoals::instance();
    // The checks run in the order turntable, clock, platinum cleaner, cleaner. Each one needs its
    // unlock stage, and either the requested kind or the level threshold together with its chance.
    // At the power-up limit, only covers are dealt.
    if (!powerupLimitReached()) {
        if (goals.isUnlocked(turntableStage) && (kind == turntableKind
                || (level >= propertyInt("level_turntables") && randomChance(propertyFloat("turntable_chance")))))
            return new Turntable(engine);
        if (goals.isUnlocked(clockStage) && (kind == clockKind
                || (level >= propertyInt("level_clocks") && randomChance(propertyFloat("clock_chance")))))
            return new CoverClock(engine, this);
        if (goals.isUnlocked(platinumCleanerStage) && (kind == platinumCleanerKind
                || (level >= propertyInt("level_cleaners") && randomChance(propertyFloat("cleanerPlatinum_chance")))))
            return new Cleaner(engine, true);
        if (goals.isUnlocked(cleanerStage) && (kind == cleanerKind
                || (level >= propertyInt("level_cleaners") && randomChance(propertyFloat("cleaner_chance")))))
            return new Cleaner(engine, false);
    }
    return new Cover(engine, &crateList, this, false, "", specialDealt || !albumCovers.coversRequested());
}

bool ScreenStandard::repeatsTexture(const RecordHolder& item, bool uniqueAgainstAll, bool uniqueAgainstFourth) const
{
    // The "fourth" item is the one at index 3 in pool order. With fewer than four items, that
    // check passes.
    const std::string texture = item.getSprite()->getTextureName();
    const auto same = [&texture](const RecordHolder* holder) {
        return holder->getSprite()->getTextureName() == texture;
    };
    if (uniqueAgainstAll && std::any_of(pool.begin(), pool.end(), same))
        return true;
    return uniqueAgainstFourth && pool.size() >= 4 && same(*std::next(pool.begin(), 3));
}

// One lesson at a time: an item whose lesson would come while another
// lesson is up waits for it to be done (two lessons up at once would each
// take only their own item, and neither could be used).
void ScreenStandard::onItemArrived(RecordHolder* item)
{
    if (popupShowing() && needsLesson(*item)) {
        item->setReady(true);
        waitingLessons.push_back(item);
        return;
    }
    giveLesson(item);
}

bool ScreenStandard::needsLesson(RecordHolder& item)
{
    // Only power-ups whose tip was never shown need a lesson.
    if (item.isTurntable())
        return !tipShown("turntable");
    if (item.isClock())
        return !tipShown("clock");
    return item.isCleaner() && !tipShown("cleaner");
}

void ScreenStandard::giveLesson(RecordHolder* item)
{
    if (item->isTurntable())
        showItemTutorial(item, "turntable", "tutorialTurntable", turntableTip);
    else if (item->isClock())
        showItemTutorial(item, "clock", "tutorialClock", clockTip);
    else if (item->isCleaner() && anyRecordAboveBox() && anyBoxRaised())
        showItemTutorial(item, "cleaner", "tutorialCleaner", cleanerTip);
    else
        item->setReady(true);
}

// What waited for a lesson comes once the guide lets the screen go on: the
// next waiting lesson, then the level's tip.
void ScreenStandard::giveWaitingLessons()
{
    while (!held && !popupShowing() && !waitingLessons.empty()) {
        RecordHolder* item = waitingLessons.front();
        waitingLessons.erase(waitingLessons.begin());
        // An item taken in hand or put in a box in the meantime is skipped without a lesson. The
        // loop stops as soon as a lesson puts up a pop-up.
        if (item != activeHolder && !isInBox(item))
            giveLesson(item);
    }
    if (!held && !popupShowing() && levelTipWaiting) {
        levelTipWaiting = false;
        if (showLevelTip(level))
            setHeld(true);
    }
}

void ScreenStandard::forgetWaitingLesson(const RecordHolder* item)
{
    // Removes every occurrence of the item.
    waitingLessons.erase(std::remove(waitingLessons.begin(), waitingLessons.end(), item), waitingLessons.end());
}

bool ScreenStandard::anyRecordAboveBox() const
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CoverBox* box = boxes[i];
        // Only a whole, uncaught record counts, and only while its x lies within the box's width
        // and its y above the box's top.
        for (const Record* record : falling) {
            if (!record->isShattered() && !record->getCover() && record->getX() >= box->getX()
                && record->getX() <= box->getX() + box->getSprite()->getWidth() && record->getY() < box->getY())
                return true;
        }
    }
    return false;
}

// The cleaner's lesson holds the game until the cleaner is used on a box
// that broken records pushed up: without one it could never end.
bool ScreenStandard::anyBoxRaised() const
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (isAboveCoverBox(static_cast<int>(i)))
            return true;
    return false;
}

void ScreenStandard::showItemTutorial(RecordHolder* item, const std::string& tip, const std::string& spriteKey,
    Sprite*& popup)
{
    // The item is ready even when its tip was shown before and no pop-up comes.
    item->setReady(true);
    if (!showTip(tip))
        return;
    setHeld(true);
    removePopup(popup);
    popup = engine->addSpriteByKey(spriteKey);
    // The pop-up stands to the left of the item, centred on it vertically, and is visible only
    // while the screen is shown. An old pop-up of the same kind goes first.
    popup->setVisible(isShown());
    const Sprite* sprite = item->getSprite();
    popup->setPosition(sprite->getX() - popup->getWidth() + propertyFloat("tutorialOffset_x"),
        sprite->getY() + static_cast<float>(sprite->getHeight()) / 2 - static_cast<float>(popup->getHeight()) / 2);
    popup->setZ(propertyInt("z_tutorial"));
    clearGuidePageFlag();
}

void ScreenStandard::removePopup(Sprite*& popup)
{
    // The pointer is taken by reference, so the caller's pointer is cleared too.
    if (!popup)
        return;
    engine->removeSprite(popup);
    popup = nullptr;
}

void ScreenStandard::removeTutorialPopup()
{
    removePopup(tutorialPopup);
}

bool ScreenStandard::powerupLimitReached() const
{
    // Only power-ups in the pool count; a turntable already on the stereo does not.
    const auto powerups = std::count_if(pool.begin(), pool.end(), [](const RecordHolder* holder) {
        return holder->isTurntable() || holder->isClock() || holder->isCleaner();
    });
    return powerups >= propertyInt("maxPowerups");
}

platform::Point ScreenStandard::nearestFreeSlot(RecordHolder* item)
{
    const Sprite* sprite = item->getSprite();
    const int width = static_cast<int>(sprite->getWidth());
    const int height = sprite->getHeight();
    const int itemX = static_cast<int>(item->getX()) + width / 2;
    const int itemY = static_cast<int>(item->getY()) + height / 2;
    double best = farDistance;
    int bestSlot = -1;
    platform::Point bestPosition;
    // Item and slot are compared by their centres. Slots are numbered column by column, and on a
    // tie the first one found wins because the comparison is strict.
    for (int column = 0; column < slotColumns; ++column) {
        for (int row = 0; row < slotRows; ++row) {
            const int slot = column * slotRows + row;
            if (slots[static_cast<std::size_t>(slot)])
                continue;
            const platform::Point position = coverPoolSlotPosition(column, row, false);
            const double distance = pointDistance(position.x + width / 2, position.y + height / 2, itemX, itemY);
            if (distance < best) {
                best = distance;
                bestSlot = slot;
                bestPosition = position;
            }
        }
    }
    // With no free slot, a random position is used and no slot is reserved.
    if (bestSlot < 0)
        return randomCoverPoolPosition(height, width);
    slots[static_cast<std::size_t>(bestSlot)] = item;
    return bestPosition;
}

bool ScreenStandard::removeFromSlots(const RecordHolder* holder)
{
    bool found = false;
    // Every slot that holds the item is cleared.
    for (RecordHolder*& slot : slots) {
        if (slot == holder) {
            slot = nullptr;
            found = true;
        }
    }
    return found;
}

void ScreenStandard::clearCovers()
{
    emptyBoxes();
    slots.fill(nullptr);
    for (Sprite** popup : {&tutorialPopup, &clockTip, &cleanerTip, &turntableTip})
        removePopup(*popup);
    waitingLessons.clear();
    levelTipWaiting = false;
    dragging = false;
    tutorialCover = nullptr;
    deleteAllHolders();
}

Record* ScreenStandard::recordAt(int x, int y) const
{
    // falling is filled with push_front, so the newest record under the point wins.
    const auto hit = std::find_if(falling.begin(), falling.end(), [x, y](const Record* record) {
        return record->getVinyl()->intersectsRect(static_cast<float>(x), static_cast<float>(y),
            static_cast<float>(x), static_cast<float>(y));
    });
    return hit == falling.end() ? nullptr : *hit;
}

void ScreenStandard::hideHalos()
{
    for (RecordHolder* holder : pool) {
        Sprite* sprite = holder->getSprite();
        if (sprite->isHoverable())
            static_cast<Hoverable*>(sprite)->hideHalo();
    }
}

void ScreenStandard::moveToBack(RecordHolder* holder)
{
    // A null holder only restacks.
    if (holder) {
        pool.remove(holder);
        pool.push_back(holder);
    }
    restackCovers();
}

bool ScreenStandard::removeFromBoxes(RecordHolder* holder)
{
    // Only pool items and turntables can stand in a box.
    if (!holder->isPoolItem() && !holder->isTurntable())
        return false;
    bool held = false;
    for (CoverBox* box : boxes) {
        if (box->getCover() == holder) {
            box->takeCover();
            held = true;
        }
    }
    // A turntable taken out of a box needs restacking to leave its low z.
    if (held && holder->isTurntable())
        restackCovers();
    return held;
}

bool ScreenStandard::startDrag(RecordHolder* holder)
{
    setActiveRecordHolder(holder);
    removeDragTip();
    // The item's box and slot are freed, so a drop can put it elsewhere.
    removeFromBoxes(holder);
    removeFromSlots(holder);
    dragging = true;
    return true;
}

void ScreenStandard::switchDrag(RecordHolder* holder)
{
    endDrag();
    if (holder)
        startDrag(holder);
}

// The held item goes last in the pool list and nothing is held any more.
void ScreenStandard::endDrag()
{
    RecordHolder* held = activeHolder;
    activeHolder = nullptr;
    dragging = false;
    removeDragTip();
    moveToBack(held);
}

void ScreenStandard::removeDragTip()
{
    removePopup(dragTip);
}

void ScreenStandard::discardHolder(RecordHolder* holder)
{
    if (!holder)
        return;
    // The pool list is left alone; useCleaner takes the cleaner out of it first.
    forgetWaitingLesson(holder);
    removeFromBoxes(holder);
    removeFromSlots(holder);
    delete holder;
}

void ScreenStandard::returnToPool(RecordHolder* item)
{
    platform::Point target = nearestFreeSlot(item);
    if (item->isTurntable()) {
        target.x -= propertyInt("turntableOffset_x");
        target.y -= propertyInt("turntableOffset_y");
    }
    // The slide takes half of coverSlideInPoolLength, in integer division: 400 gives 200 ms.
    item->slideOver(static_cast<float>(target.x), static_cast<float>(target.y),
        static_cast<float>(propertyInt("coverSlideInPoolLength") / 2));
}

// Items still sliding in from the deal keep their slots and their way.
void ScreenStandard::shuffleCovers()
{
    std::vector<RecordHolder*> shuffled;
    // The slots of ready items are freed first, so that the shuffled items can claim them again.
    for (RecordHolder*& slot : slots)
        if (slot && slot->isReady())
            slot = nullptr;
    for (RecordHolder* holder : pool) {
        if (holder == activeHolder || isInBox(holder) || !holder->isReady() || !holder->isVisible())
            continue;
        // Moving each item to the right edge first makes nearestFreeSlot measure from there, so
        // the shuffled order decides which item gets which slot.
        holder->setPosition(screenWidth, 0);
        shuffled.push_back(holder);
    }
    randomShuffle(shuffled.begin(), shuffled.end());
    for (RecordHolder* holder : shuffled) {
        const platform::Point at = nearestFreeSlot(holder);
        holder->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    }
}

void ScreenStandard::slideInPool()
{
    std::vector<RecordHolder*> sorted(pool.begin(), pool.end());
    // Top rows go first, and within a row the items go right to left; stable_sort keeps the pool
    // order for equal positions.
    std::stable_sort(sorted.begin(), sorted.end(), [](const RecordHolder* a, const RecordHolder* b) {
        if (a->getY() != b->getY())
            return a->getY() < b->getY();
        return a->getX() > b->getX();
    });
    const float length = propertyFloat("coverSlideLength");
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        RecordHolder* item = sorted[k];
        // Each item starts 10 ms after the one before, so the fifth starts 40 ms after the first,
        // sliding off past the right edge.
        item->slideOverDelayed(screenWidth + item->getSprite()->getWidth(), item->getY(), length, 0, {},
            static_cast<float>(10 * k));
    }
}

// Falling records.

void ScreenStandard::updateRecords()
{
    if (held || !playing || !running)
        return;
    if (!tipShown("tutorial_dragACover"))
        showDragTutorial();
    traceLog().write("Moving Records");
    refillEmptyColumns();
    // next is taken before the move, because moving can delete the record; catchOnTurntable also
    // moves next past a record it deletes. The loop stops once a game over clears running.
    // Shattered records do not move.
    for (auto entry = falling.begin(); entry != falling.end() && running;) {
        Record* record = *entry;
        auto next = std::next(entry);
        if (!record->isShattered())
            moveOneRecord(record, next);
        entry = next;
    }
    traceLog().write("Finished Moving Records");
}

void ScreenStandard::showDragTutorial()
{
    showTip("tutorial_dragACover");
    clearGuidePageFlag();
    removePopup(tutorialPopup);
    tutorialPopup = engine->addSpriteByKey("dragThisCover");
    tutorialPopup->setPosition(propertyFloat("dragThisCover_x"), propertyFloat("dragThisCover_y"));
    tutorialPopup->setZ(propertyInt("z_tutorial"));
    // The pop-up starts transparent and fades in.
    tutorialPopup->setColour(transparentWhite);
    tutorialPopup->fadeTo(white, propertyFloat("fadeSpeed"));
    setHeld(true);
}

void ScreenStandard::moveOneRecord(Record* record, std::list<Record*>::iterator& next)
{
    // While any clock runs, every record moves at the slow multiplier.
    const float factor = runningClocks > 0 ? propertyFloat("slowSpeedMultiplier") : 1.0f;
    const float oldY = moveRecord(*record, factor);
    // The first box that claims the record ends its tick.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (testBox(record, static_cast<int>(i), oldY, next))
            return;
    if (record->isShattered() || record->getCover())
        return;
    if (record->getY() > static_cast<float>(shatterLine(static_cast<int>(record->getX())))) {
        // The pile builds on the line as it was when the record crossed it.
        const int lineBefore = shatterLine(static_cast<int>(record->getX()));
        shatterRecord(record);
        pileBrokenRecord(record, lineBefore);
    }
}

bool ScreenStandard::testBox(Record* record, int boxIndex, float oldY, std::list<Record*>::iterator& next)
{
    if (record->getCover())
        return false;
    CoverBox* box = boxes[static_cast<std::size_t>(boxIndex)];
    const Sprite* vinyl = record->getVinyl();
    // A record over a box that is empty, or whose item does not match, drops. true stops the other
    // boxes' tests.
    if (box->overlaps(vinyl) && (!box->hasCover() || !box->getCover()->matches(*record))) {
        record->initFall();
        return true;
    }
    const float left = static_cast<float>(static_cast<int>(vinyl->getX()));
    const float right = static_cast<float>(static_cast<int>(vinyl->getX() + vinyl->getWidth()));
    const float bottom = static_cast<float>(static_cast<int>(vinyl->getY() + static_cast<float>(vinyl->getHeight())));
    // A catch needs an item in the box and the record below the box's top. The box must meet the
    // band from the record's old y to the vinyl's bottom, so a step that jumps past the box's top
    // still catches. Coordinates are truncated to int.
    if (!box->hasCover() || record->getY() <= box->getY()
        || !box->intersectsRect(left, static_cast<float>(static_cast<int>(oldY)), right, bottom))
        return false;
    RecordHolder* holder = box->getCover();
    if (holder->isTurntable()) {
        catchOnTurntable(record, holder, boxIndex, next);
        // true here because the record has been deleted.
        return true;
    }
    if (record->attachTo(holder))
        catchRecord(record, holder, boxIndex);
    return false;
}

void ScreenStandard::addPoints(int points)
{
    // Points are multiplied by the stereo's multiplier: 100 at x2 gives 200.
    score->add(points * stereo.getMultiplier());
}

void ScreenStandard::catchRecord(Record* record, RecordHolder* cover, int boxIndex)
{
    // A rare cover gives up its genre icon, and with it its rareness, in its
    // celebration.
    const bool rare = cover->isSpecial();
    recordMatch->play();
    if (record->isGold() || record->isPlatinum())
        goldMatch->play();
    addPoints(propertyInt(record->isPlatinum() ? "score_value_coverPlatinum"
            : record->isGold() ? "score_value_coverGold" : "score_value_cover"));
    showSpecialRecordMessage(record, boxIndex);
    if (showTip("filledCover"))
        setHeld(true);
    // A scratched catch turns auto-crating off until resetGame reads the property again.
    if (record->isScratched())
        autoCrateOn = false;
    ++recordsCaught;
    // A rare cover is not auto-crated, because its celebration takes it instead.
    if (autoCrateOn && !rare)
        autoCrate(cover);
    if (!dragging) {
        moveToBack(nullptr);
        dragging = false;
    }
    if (rare) {
        catchRareRecord(cover);
        addPoints(propertyInt("score_value_rare"));
    }
    // The record's replacement comes last, after its points and messages.
    replaceRecord(record);
}

void ScreenStandard::catchOnTurntable(Record* record, RecordHolder* turntable, int boxIndex,
    std::list<Record*>::iterator& next)
{
    recordMatch->play();
    goldMatch->play();
    addPoints(propertyInt("score_value_wildcard"));
    lightBars.setAll(turntableFlashes);
    showSpecialRecordMessage(record, boxIndex);
    // The turntable leaves every pool list and goes to the stereo, which holds it in a unique_ptr.
    removeFromPoolList(turntable);
    stereo.setTurntable(std::unique_ptr<RecordHolder>(turntable));
    currentMusic->stop();
    needleDrop->play();
    if (genreMusic)
        genreMusic->stop();
    selectGenreMusic(record->getGenre());
    genreMusicStart.cancelAll();
    // The genre music starts after the needle drop of 1000 ms. A shatter before then cancels it.
    genreMusicStart.after(needleDropMs, [this] { playGenreMusic(); });
    // The new item is a single when the turntable was one.
    dealItem(turntable->isSingle(), 0, true, false, false);
    replaceRecord(record);
    if (next != falling.end() && *next == record)
        ++next;
    deleteRecord(record);
}

void ScreenStandard::removeFromPoolList(RecordHolder* holder)
{
    forgetWaitingLesson(holder);
    removeFromBoxes(holder);
    removeFromSlots(holder);
    pool.remove(holder);
    if (activeHolder == holder) {
        activeHolder = nullptr;
        dragging = false;
    }
}

void ScreenStandard::recordSpeed(Record& record) const
{
    // With 10 catches, 2 breaks and a multiplier of 3, n is 4 (never below 1). With a base speed
    // of 1 and a ratio of 20, the speed is 1.2. With countMax 100 and a curve minimum of 0.5, the
    // curve is 0.9, so the record gets 1.08.
    float n = static_cast<float>(recordsCaught - recordsBroken * propertyInt("recordSpeedShatterMultiplier"));
    if (n <= 0)
        n = 1;
    const float speed = record.getSpeed() + n / propertyFloat("recordSpeedIncreaseRatio");
    const float countMax = propertyFloat("recordSpeedCountMax");
    float curve = (countMax - static_cast<float>(recordsCaught)) / countMax;
    if (propertyFloat("recordSpeedCurveMin") > curve)
        curve = propertyFloat("recordSpeedCurveMin");
    record.setSpeed(curve * speed);
}

bool ScreenStandard::isAboveCoverBox(int boxIndex) const
{
    // A box is raised when shatters have pushed it above its rest height.
    return boxes[static_cast<std::size_t>(boxIndex)]->getY() < propertyFloat("coverBox_y");
}

// Null when no cover of the pool wants another record: the record tick
// tries again later.
Record* ScreenStandard::makeRecord(bool single, bool allowRogue, bool forceGold, bool forcePlatinum,
    RecordHolder* preset)
{
    // A preset cover skips the availability check.
    if (!preset && !Record::coverAvailable(pool, falling, single))
        return nullptr;
    if (single)
        return new Single(level, engine, pool, falling, allowRogue);
    return new Record(level, engine, pool, falling, allowRogue, false, false, forceGold, forcePlatinum, preset);
}

void ScreenStandard::createRecords(int singleColumns, int prize)
{
    const int spacing = columnX(2) - columnX(1);
    const int platinumColumn = randomInt(0, 2);
    // Full columns are filled from the rightmost one down to column 0.
    for (int column = 2 - singleColumns; column >= 0; --column) {
        RecordHolder* preset = nullptr;
        // The tutorial cover is the pool's fourth item, preset in column 2 only while column 2 is
        // a full column.
        if (column == 2 && !tipShown("tutorial_dragACover") && pool.size() >= 4) {
            preset = *std::next(pool.begin(), 3);
            tutorialCover = preset;
        }
        // Prize 1 makes every full column gold. Prize 2 makes one random column of 0 to 2
        // platinum; if that is a single column, none is.
        Record* record = makeRecord(false, false, prize == 1, prize == 2 && column == platinumColumn, preset);
        if (!record) {
            waitForCover(static_cast<float>(columnX(column)), false);
            continue;
        }
        record->setPosition(static_cast<float>(columnX(column)), 0);
        recordSpeed(*record);
        // Only the height the level uses is drawn.
        int startY = -30;
        // Level 1's tutorial column starts at -30 and its other columns at -200 to -160; later
        // levels start at -120 to -60.
        if (level != 1)
            startY = randomInt(-120, -60);
        else if (column != 2)
            startY = randomInt(-200, -160);
        record->setPosition(record->getX(), static_cast<float>(startY));
        // The speed is scaled to between 50 and 150 percent.
        record->setSpeed(record->getSpeed() * static_cast<float>(randomInt(50, 150)) * 0.01f);
        falling.push_front(record);
    }
    for (int i = 0; i < 2 * singleColumns; ++i) {
        // Singles i and i + 1 share a column, the odd one in its right half.
        const float x = static_cast<float>(columnX(3 - singleColumns + i / 2) + (i % 2) * (spacing / 2));
        Record* single = makeRecord(true, false, false, false, nullptr);
        if (!single) {
            waitForCover(x, true);
            continue;
        }
        // Singles start between -140 and -70.
        single->setPosition(x, static_cast<float>(-40 + randomInt(-100, -30)));
        single->setSpeed(single->getSpeed() * static_cast<float>(randomInt(50, 150)) * 0.01f);
        falling.push_front(single);
    }
}

void ScreenStandard::waitForCover(float x, bool single)
{
    mainLog().writeString("Out of covers: the column at " + std::to_string(static_cast<int>(x))
        + " waits for a free cover");
    // refillEmptyColumns places the column's record once a cover is free.
    emptyColumns.push_back({x, single});
}

Record* ScreenStandard::replaceRecord(Record* old)
{
    // The level end is checked first, so a completed or stopped level gets no new record.
    checkLevelEnd();
    if (levelComplete || !running)
        return nullptr;
    traceLog().write("Replacing a record");
    return placeNewRecord(old->getX(), old->isSingle());
}

Record* ScreenStandard::placeNewRecord(float x, bool single)
{
    Record* record = makeRecord(single, true, false, false, nullptr);
    if (!record) {
        waitForCover(x, single);
        return nullptr;
    }
    recordSpeed(*record);
    // New records start at the configured start height.
    record->setPosition(x, static_cast<float>(recordStartY));
    falling.push_front(record);
    return record;
}

void ScreenStandard::refillEmptyColumns()
{
    if (!running || levelComplete || gameOverSet || emptyColumns.empty())
        return;
    std::vector<EmptyColumn> waiting;
    // The list is swapped out, so columns that still wait go into a fresh list.
    waiting.swap(emptyColumns);
    for (const EmptyColumn& column : waiting) {
        if (!Record::coverAvailable(pool, falling, column.single)) {
            emptyColumns.push_back(column);
            continue;
        }
        placeNewRecord(column.x, column.single);
    }
}

void ScreenStandard::shatterRecord(Record* record)
{
    traceLog().write("Shattering a record");
    // A whole record raises every box whose width spans its x by one penalty step and snaps its x
    // to an int. A scratched one does neither.
    if (!record->isScratched()) {
        ++recordsBroken;
        ++levelStats.broken;
        const float distance = propertyFloat("shatterPenaltyDistance");
        for (CoverBox* box : boxes) {
            if (box->getX() <= record->getX() && record->getX() <= box->getX() + box->getSprite()->getWidth())
                box->setPosition(box->getX(), box->getY() - distance);
        }
        record->setPosition(static_cast<float>(static_cast<int>(record->getX())), record->getY());
    }
    shatterSample->play();
    record->shatter();
    record->initFall();
    ++shattersThisLevel;
    if (showTip("brokenRecord"))
        setHeld(true);
    if (!genreMusicStart.empty()) {
        genreMusicStart.cancelAll();
        stopGenreMusicForScratch();
    }
    // Every shatter takes the turntable off the stereo; while one was there, its music stops and a
    // tip may come.
    if (stereo.getTurntable()) {
        if (showTip("removeTurntable"))
            setHeld(true);
        stopGenreMusicForScratch();
    }
    stereo.removeTurntable();
    // A shatter above the screen's top ends the game instead of replacing the record.
    if (record->getY() < 0)
        gameOver();
    else
        replaceRecord(record);
    scheduleRecordCleanUp(false, record);
}

void ScreenStandard::stopGenreMusicForScratch()
{
    currentMusic->play(true);
    recordScratch->play();
    if (genreMusic)
        genreMusic->stop();
}

void ScreenStandard::pileBrokenRecord(Record* record, int lineBefore)
{
    const int startLine = propertyInt("recordShatter_y");
    const int step = propertyInt("shatterPenaltyDistance");
    const int x = static_cast<int>(record->getX());
    // A scratched record rests one step above the line and leaves no pile.
    if (record->isScratched()) {
        record->setPosition(record->getX(), static_cast<float>(lineBefore - step));
        scheduleRecordCleanUp(false, record);
        return;
    }
    // With a start line of 500 and a step of 20, a line of 500 picks from 2 images, 480 from 6 and
    // 460 from all 8.
    const int k = lineBefore < startLine - step ? randomInt(0, 7) : lineBefore < startLine ? randomInt(0, 5)
                                                                                            : randomInt(0, 1);
    Sprite* pile = engine->addSpriteByKey(brokenRecordKeys[k]);
    pile->setZ(propertyInt("z_record"));
    // The column's line rises by one step, and the record rests on it until its clean-up.
    const int line = lineBefore - step;
    shatterLines[x] = line;
    pile->setPosition(static_cast<float>(x), static_cast<float>(line + propertyInt("shatteredRecord_offset_y")));
    pile->setVisible(isShown());
    brokenMarkers.push_back(pile);
    markBrokenRecord(pile);
    record->setPosition(record->getX(), static_cast<float>(line));
}

void ScreenStandard::lowerCoverBox(int boxIndex)
{
    if (boxIndex >= static_cast<int>(boxes.size()))
        return;
    CoverBox* box = boxes[static_cast<std::size_t>(boxIndex)];
    const float lowest = propertyFloat("coverBox_y");
    // The box moves down one step, but never below its rest height.
    box->setPosition(box->getX(), std::min(lowest, box->getY() + propertyFloat("shatterPenaltyDistance")));
}

void ScreenStandard::spinRecords()
{
    // Records neither spin nor rotate while paused or outside play.
    if (paused || !playing)
        return;
    for (Record* record : falling)
        record->spin();
}

void ScreenStandard::rotateRecords()
{
    if (paused || !playing)
        return;
    for (Record* record : falling)
        record->rotateStep();
}

void ScreenStandard::startClockSlowdown()
{
    ++runningClocks;
    clickClock->play();
    // Only the first running clock halves the volumes and keeps the old ones, so 65 becomes 32.
    // Further clocks only add to the count.
    if (runningClocks != 1)
        return;
    ticking->play();
    savedMusicVolume = ingameVolume;
    currentMusic->setVolume(ingameVolume / 2);
    slowedGenreMusic = genreMusic;
    if (slowedGenreMusic) {
        savedGenreMusicVolume = genreVolume;
        slowedGenreMusic->setVolume(genreVolume / 2);
    }
}

// Only the genre music that the clocks turned down is turned up again: one
// a turntable chose meanwhile plays on as it is.
void ScreenStandard::endClockSlowdown()
{
    --runningClocks;
    if (runningClocks > 0)
        return;
    currentMusic->setVolume(savedMusicVolume);
    if (slowedGenreMusic)
        slowedGenreMusic->setVolume(savedGenreMusicVolume);
    slowedGenreMusic = nullptr;
}

// A new level starts with no clock running, also when the last one's
// clocks were taken away before they ran out.
void ScreenStandard::endClockSlowdowns()
{
    // Setting the count to 1 makes endClockSlowdown restore the volumes once.
    if (runningClocks > 0) {
        runningClocks = 1;
        endClockSlowdown();
    }
    runningClocks = 0;
}

void ScreenStandard::onClockExpired(CoverClock* clock)
{
    // The clock's tick decides whether it has ended; an ended clock is replaced by a newly dealt
    // item.
    if (!clock->tick())
        return;
    removeFromPoolList(clock);
    delete clock;
    dealItem(false, 0, true, false, false);
}

void ScreenStandard::clickFallingRecord(int x, int y)
{
    if (held || !playing)
        return;
    Record* record = recordAt(x, y);
    // Records already caught ignore clicks.
    if (!record || record->getCover())
        return;
    recordClick->play();
    dropBonus(record, true);
    markTipShown("tutorial_clickOnRecord");
}

// Only the click that starts a record's drop pays: clicking it again on its
// way down cannot pump the score.
void ScreenStandard::dropBonus(Record* record, bool checkBonus)
{
    const bool startsDrop = !record->isDropping();
    record->initFall();
    if (!checkBonus || !startsDrop)
        return;
    // The box under the record (its x one below the record's) must hold a matching item.
    const auto box = std::find_if(boxes.begin(), boxes.end(), [record](const CoverBox* candidate) {
        return candidate->getX() + 1 == record->getX() && candidate->hasCover()
            && candidate->getCover()->matches(*record);
    });
    if (box == boxes.end())
        return;
    // The drop is the height from the record to the box's top. With a high threshold of 250, a
    // drop of 300 gives 1000 points and the high message; otherwise the medium or low bonus.
    const float drop = static_cast<float>(static_cast<int>((*box)->getY())) - record->getY();
    int points = lowDropBonus;
    const char* message = "lowDropBonusMessage";
    if (drop > propertyIntAsFloat("highDropBonus_y")) {
        points = highDropBonus;
        message = "highDropBonusMessage";
    } else if (drop > propertyIntAsFloat("mediumDropBonus_y")) {
        points = mediumDropBonus;
        message = "mediumDropBonusMessage";
    }
    addPoints(points);
    const Sprite* vinyl = record->getVinyl();
    // The message is centred on the vinyl, above the label.
    messages.showCentredOn(message, vinyl->getX() + vinyl->getWidth() / 2, record->getY(),
        labelZ(*record) + dropBonusMessageAbove);
}

// Special catches.

void ScreenStandard::showSpecialRecordMessage(Record* record, int boxIndex)
{
    const int x = static_cast<int>(record->getX());
    if (record->isGold() || record->isPlatinum()) {
        messages.show(record->isPlatinum() ? "platinumRecordMessage" : "goldRecordMessage",
            record->getX() + propertyIntAsFloat("goldRecordMessage_offset_x"),
            record->getY() + propertyIntAsFloat("goldRecordMessage_offset_y"), labelZ(*record));
    }
    // Platinum clears all of the column's piles and gold its top one. A plain catch steps the
    // light bars by column: up, peak or down. Single columns at half positions match none.
    if (record->isPlatinum()) {
        cleanColumnPlatinum(x, boxIndex);
        lightBars.setAll(platinumBarFlashes);
    } else if (record->isGold()) {
        cleanColumn(x, boxIndex);
        lightBars.setAll(goldBarFlashes);
    } else if (x == columnX(0)) {
        lightBars.rampUp();
    } else if (x == columnX(1)) {
        lightBars.peak();
    } else if (x == columnX(2)) {
        lightBars.rampDown();
    }
}

void ScreenStandard::catchRareRecord(RecordHolder* holder)
{
    auto* cover = dynamic_cast<Cover*>(holder);
    if (!cover)
        return;
    // The cover leaves the pool, is saved with the collection, and stays on screen only for the
    // celebration.
    removeFromPoolList(cover);
    cover->hideHalo();
    cover->setReady(false);
    addRareToInventory(*cover);
    playingHost.resetRecordToFind();
    playingHost.playRareChimes();
    playingHost.concealFoundRareRecord();
    showRareOverlay();
    celebrateRareCover(cover);
    // The record's clean-up is scheduled and it is detached from the cover.
    if (Record* record = cover->getRecord()) {
        scheduleRecordCleanUp(false, record);
        cover->clearRecord();
    }
    // Records stop until resumeAfterRareCatch.
    playing = false;
}

// In the collection and in its file at once: the album is the player's even
// when the game ends in the middle of the celebration.
void ScreenStandard::addRareToInventory(const Cover& cover)
{
    player->getInventory().addCover(
        inventoryKey(cover.genreName(), cover.artist(), cover.album(), cover.thirdField()), true);
    try {
        player->saveInventory();
    } catch (const std::runtime_error& error) {
        mainLog().writeString(error.what());
    }
}

void ScreenStandard::showRareOverlay()
{
    removePopup(rareOverlay);
    rareOverlay = engine->addSpriteByKey("rare");
    rareOverlay->setPosition(propertyIntAsFloat("rare_x"), propertyIntAsFloat("rare_y"));
    rareOverlay->setZ(propertyInt("z_overlay") + rareOverlayAbove);
    rareOverlay->setColour(transparentWhite);
    rareOverlay->fadeTo(white, rareFadeSpeed);
    readyForTip = false;
    rareTimers.after(static_cast<std::uint32_t>(propertyInt("rare_length")), [this] {
        // The pointer is cleared before the hand-over, so the screen's later removePopup calls no
        // longer reach the overlay.
        Sprite* overlay = rareOverlay;
        rareOverlay = nullptr;
        playingHost.onRareOverlayDone(overlay);
    });
}

// The cover flies to the middle of the overlay and fades; the inventory
// screen shows the new rare record meanwhile.
void ScreenStandard::celebrateRareCover(Cover* cover)
{
    endRareCelebration();
    rareCover = cover;
    cover->releaseGenreIcon();
    cover->setZ(rareOverlay->getZ());
    const Sprite* picture = cover->getSprite();
    // The cover slides to the middle of the overlay.
    cover->slideOver(propertyIntAsFloat("rare_x") + rareOverlay->getWidth() / 2 - picture->getWidth() / 2,
        propertyIntAsFloat("rare_y") + static_cast<float>(rareOverlay->getHeight()) / 2
            - static_cast<float>(picture->getHeight()) / 2,
        rareCoverSlideMs);
    rareTimers.after(rareInventoryMs, [this] { gameFlow.showInventory(true, false, false); });
    rareTimers.after(rareRevealMs, [this] {
        if (rareCover)
            rareCover->fadeTo(transparentWhite, rareFadeSpeed);
    });
    rareTimers.after(rareCoverGoneMs, [this] { endRareCelebration(); });
}

// The caught record goes with its cover when its own clean-up has not come
// yet.
void ScreenStandard::endRareCelebration()
{
    if (!rareCover)
        return;
    for (Record* record : std::vector<Record*>(falling.begin(), falling.end()))
        if (record->getCover() == rareCover)
            deleteRecord(record);
    delete rareCover;
    rareCover = nullptr;
}

void ScreenStandard::finishRareCatch()
{
    // If the overlay is still up, the host has not been told yet, so the overlay goes here and
    // play resumes.
    rareTimers.cancelAll();
    if (rareOverlay) {
        removePopup(rareOverlay);
        resumeAfterRareCatch();
    }
    endRareCelebration();
}

void ScreenStandard::resumeAfterRareCatch()
{
    readyForTip = true;
    // Play resumes only while no game over or score card is set.
    if (!gameOverSet && !scoreCard)
        playing = true;
}

// Dragging and dropping.

bool ScreenStandard::popupShowing() const
{
    return tutorialPopup || clockTip || cleanerTip || turntableTip;
}

// Paused, nothing of the level is there to take; held while the guide
// speaks, only a tutorial pop-up's lesson goes on.
bool ScreenStandard::takesMouse() const
{
    return !paused && (!held || popupShowing());
}

bool ScreenStandard::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    // After the game's end any click leads on, also while the guide holds
    // the screen for his game-over page.
    if (gameOverSet) {
        leaveForHighScores();
        return true;
    }
    if (!takesMouse())
        return Screen::onMouseDown();
    // Under a score card, clicks do nothing more.
    if (scoreCard)
        return true;
    if (pauseButton->onMouseDown(mouse.x, mouse.y))
        return true;
    // With an item in hand, a click both clicks the record beneath it and drops the item.
    if (dragging) {
        clickFallingRecord(mouse.x, mouse.y);
        dropItem(mouse.x, mouse.y, true);
        return true;
    }
    // The shuffle button does not work during the drag tutorial.
    if (!tutorialPopup && shuffleButton->onMouseDown(mouse.x, mouse.y))
        return true;
    RecordHolder* holder = controlAt(mouse.x, mouse.y);
    if (holder && pickable(holder)) {
        pickUp(holder);
        return true;
    }
    if (tutorialPopup)
        return true;
    clickFallingRecord(mouse.x, mouse.y);
    return Screen::onMouseDown();
}

bool ScreenStandard::pickable(RecordHolder* holder) const
{
    // While a power-up's lesson is up, only that kind of item can be taken; during the drag
    // tutorial, only the tutorial cover.
    if ((turntableTip && !holder->isTurntable()) || (clockTip && !holder->isClock())
        || (cleanerTip && !holder->isCleaner()))
        return false;
    if (!holder->isReady() || !holder->isVisible())
        return false;
    if (tutorialPopup && holder != tutorialCover)
        return false;
    if (!isInBox(holder) || holder->hasRecord())
        return true;
    // An empty item in a box cannot be taken while a record lands on it.
    return std::none_of(falling.begin(), falling.end(), [holder](const Record* record) {
        return !record->isShattered() && holder->overlaps(record->getVinyl());
    });
}

void ScreenStandard::pickUp(RecordHolder* holder)
{
    // A clock is not carried: clicking it starts it in place.
    if (holder->isClock()) {
        holder->activate();
        if (clockTip) {
            removePopup(clockTip);
            carryOnSpeech();
        }
        return;
    }
    clickCover->play();
    // The auto-match cheat sends plain covers straight to their crate.
    if (autoMatch() && holder->isPoolItem() && !holder->isTurntable() && !holder->isCleaner()
        && !holder->isSpecial()) {
        removeFromSlots(holder);
        autoCrate(holder);
        return;
    }
    startDrag(holder);
}

void ScreenStandard::closeGuidePage()
{
    if (Guide* guide = application->getPindle())
        guide->nextPage();
}

// The tip's last page comes without the OK button: the player acts instead.
void ScreenStandard::clearGuidePageFlag()
{
    if (Guide* guide = application->getPindle())
        guide->setMorePages(false);
}

void ScreenStandard::carryOnSpeech()
{
    if (Guide* guide = application->getPindle())
        guide->continueSpeech();
}

void ScreenStandard::onMouseUp()
{
    if (!takesMouse())
        return;
    // A drop made by a click ignores that click's release, so it neither drops again nor presses a
    // button.
    if (swallowNextRelease) {
        swallowNextRelease = false;
        return;
    }
    const platform::Point mouse = engine->getMousePosition();
    if (pauseButton->onMouseUp(mouse.x, mouse.y))
        return;
    if (dragging)
        dropItem(mouse.x, mouse.y, false);
    else
        shuffleButton->onMouseUp(mouse.x, mouse.y);
}

void ScreenStandard::onMouseMove(int x, int y)
{
    if (!takesMouse())
        return;
    // All halos go first; then the held item, or else the item under the pointer, lights up.
    for (Record* record : falling)
        record->hideLabelHalo();
    hideHalos();
    RecordHolder* lit = dragging ? activeHolder : controlAt(x, y);
    if (lit)
        showHalo(*lit);
    if (playing) {
        if (Record* record = recordAt(x, y); record && !record->getCover())
            record->showLabelHalo();
    }
    if (dragging && activeHolder) {
        const Sprite* sprite = activeHolder->getSprite();
        // The held item follows the pointer by its centre.
        activeHolder->setPosition(static_cast<float>(x) - sprite->getWidth() / 2,
            static_cast<float>(y) - static_cast<float>(sprite->getHeight()) / 2);
    }
}

void ScreenStandard::dropItem(int x, int y, bool byClick)
{
    RecordHolder* item = activeHolder;
    if (!item)
        return;
    // Checks run in this order: over the pool area the item goes back to it, then onto a crate,
    // then into a box. Over none of these, it stays in hand.
    if (item->intersectsRect(propertyFloat("coverPool_left"), propertyFloat("coverPool_top"),
            propertyFloat("coverPool_right"), propertyFloat("coverPool_bottom"))) {
        returnToPool(item);
        endDrag();
        cardSound->play();
        return;
    }
    if (dropOnCrate(item, true))
        return;
    const int boxIndex = boxAt(x, y, *item);
    if (boxIndex < 0)
        return;
    // The cleaner's lesson wants a raised box; elsewhere the cleaner stays
    // in the hand and the box keeps what it holds.
    if (item->isCleaner() && cleanerTip && !isAboveCoverBox(boxIndex))
        return;
    CoverBox* box = boxes[static_cast<std::size_t>(boxIndex)];
    RecordHolder* old = box->setCover(item);
    if (item->isCleaner()) {
        useCleaner(item, boxIndex, old);
        return;
    }
    if (item->isTurntable()) {
        item->setPosition(item->getX() - propertyFloat("turntableOffset_x"),
            item->getY() - propertyFloat("turntableOffset_y"));
        if (turntableTip) {
            removePopup(turntableTip);
            showTip("tutorial_turntableGoodJob");
            carryOnSpeech();
        }
    }
    // With slideReplacements, the replaced item slides back to the pool; otherwise the hand takes
    // it up instead.
    if (propertyInt("slideReplacements") != 0) {
        if (old)
            returnToPool(old);
        endDrag();
    } else {
        switchDrag(old);
    }
    restackCovers();
    dropCover->play();
    if (byClick)
        swallowNextRelease = true;
    if (tutorialPopup) {
        removeTutorialPopup();
        // Done also when the guide could not give the lesson's tip, so that
        // the lesson does not come again.
        markTipShown("tutorial_dragACover");
        showTip("tutorial_goodJob");
        carryOnSpeech();
    }
}

int ScreenStandard::boxAt(int x, int y, const RecordHolder& item) const
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // During the drag tutorial only the last box accepts. Singles fit only single boxes, and
        // full items only full ones.
        if (tutorialPopup && i + 1 != boxes.size())
            continue;
        const CoverBox* box = boxes[i];
        if (box->containsPoint(x, y, x, y) && item.isSingle() == box->takesSingles())
            return static_cast<int>(i);
    }
    return -1;
}

void ScreenStandard::useCleaner(RecordHolder* cleaner, int boxIndex, RecordHolder* old)
{
    if (cleanerTip) {
        removePopup(cleanerTip);
        carryOnSpeech();
    }
    const int x = columnX(boxIndex);
    if (cleaner->isPlatinum())
        cleanColumnPlatinum(x, boxIndex);
    else
        cleanColumn(x, boxIndex);
    removeFromSlots(cleaner);
    goldMatch->play();
    Sprite* effect = engine->addSpriteByKey("cleaner");
    effect->setPosition(cleaner->getX(), cleaner->getY());
    effect->setZ(cleaner->getZ());
    markBrokenRecord(effect);
    // The cleaner's effect blinks and then goes.
    removeAfterBlink(effect);
    CoverBox* box = boxes[static_cast<std::size_t>(boxIndex)];
    box->takeCover();
    // The item that stood in the box goes back in, or back to the pool.
    if (old && propertyInt("slideReplacements") == 0)
        box->setCover(old);
    removeFromPoolList(cleaner);
    discardHolder(cleaner);
    activeHolder = nullptr;
    dragging = false;
    dealItem(false, 0, true, false, false);
    if (old && propertyInt("slideReplacements") != 0)
        returnToPool(old);
}

bool ScreenStandard::dropOnCrate(RecordHolder* holder, bool atPointer)
{
    // Only a pool item with a record (or any under the auto-match cheat) and a genre can be filed.
    if (!holder->isPoolItem() || (!holder->hasRecord() && !autoMatch()))
        return false;
    const int genre = genreOf(*holder);
    if (genre < 0)
        return false;
    const platform::Point mouse = engine->getMousePosition();
    Crate* target = nullptr;
    for (Crate* crate : crateList) {
        const bool genreFits = autoMatch() || crate->getGenre() == genre;
        // A drop by hand needs the pointer in the crate; an auto-crate slide needs the item to
        // overlap it.
        const bool placed = atPointer ? crate->containsPoint(mouse.x, mouse.y, mouse.x, mouse.y)
                                      : crate->overlaps(holder->getSprite());
        if (genreFits && placed) {
            target = crate;
            break;
        }
    }
    if (!target)
        return false;
    addPoints(propertyInt("score_value_crate"));
    target->addRecord(holder);
    countFiled(holder);
    // Taken before the record's clean-up, so the new deal matches its kind.
    const bool single = holder->getRecord() && holder->getRecord()->isSingle();
    if (Record* record = holder->getRecord())
        cleanUpRecord(record);
    const bool wasHeld = holder == activeHolder;
    removeFromPoolList(holder);
    filed.push_back(holder);
    holder->hide();
    if (wasHeld)
        endDrag();
    dealItem(single, 0, true, false, false);
    return true;
}

void ScreenStandard::autoCrate(RecordHolder* cover)
{
    const int genre = genreOf(*cover);
    const auto crate = std::find_if(crateList.begin(), crateList.end(), [genre](const Crate* candidate) {
        return candidate->getGenre() == genre;
    });
    if (crate == crateList.end())
        return;
    removeFromBoxes(cover);
    (*crate)->setPending();
    cover->setReady(false);
    const float length = autoMatch() ? 0 : propertyIntAsFloat("timer_autoCrate_ms");
    // If the cover misses every crate on arrival, it becomes ready and goes back to the pool.
    cover->slideOverEasedThen((*crate)->getX(), (*crate)->getY(), length, autoCrateEasing, [this, cover] {
        if (dropOnCrate(cover, false))
            return;
        cover->setReady(true);
        returnToPool(cover);
    });
}

void ScreenStandard::releaseDrag()
{
    endDrag();
    restackCovers();
}

void ScreenStandard::cleanColumn(int x, int boxIndex)
{
    Sprite* top = nullptr;
    // The top pile is the one with the smallest y at this x.
    for (Sprite* marker : brokenMarkers)
        if (static_cast<int>(marker->getX()) == x && (!top || marker->getY() < top->getY()))
            top = marker;
    if (!top)
        return;
    markBrokenRecord(top);
    brokenMarkers.erase(std::find(brokenMarkers.begin(), brokenMarkers.end(), top));
    // The line drops one step, and the box follows after the blink's delay.
    shatterLines[x] += propertyInt("shatterPenaltyDistance");
    removeAfterBlink(top);
    const auto delay = static_cast<std::uint32_t>(propertyInt("brokenRecordBlinkIncrement") * blinkRemovalSteps);
    timers.after(delay, [this, boxIndex] { lowerCoverBox(boxIndex); });
}

void ScreenStandard::cleanColumnPlatinum(int x, int boxIndex)
{
    // The loop runs over a copy, because each matching marker is erased as it blinks.
    for (Sprite* marker : std::vector<Sprite*>(brokenMarkers)) {
        if (static_cast<int>(marker->getX()) != x)
            continue;
        markBrokenRecord(marker);
        brokenMarkers.erase(std::find(brokenMarkers.begin(), brokenMarkers.end(), marker));
        removeAfterBlink(marker);
    }
    // The line goes back to the start at once; the column's reset follows after the blinks.
    shatterLines[x] = propertyInt("recordShatter_y");
    const auto delay = static_cast<std::uint32_t>(propertyInt("brokenRecordBlinkIncrement") * blinkRemovalSteps);
    timers.after(delay, [this, x, boxIndex] { resetColumn(x, boxIndex); });
}

// The level intro and the music.

void ScreenStandard::showLevelIntro()
{
    prepareLevelMusic();
    pauseButton->showAndEnable();
    currentMusic->stop();
    // The in-game tracks take turns from level to level.
    currentMusic = currentMusic == ingameMusic[0] ? ingameMusic[1] : ingameMusic[0];
    playingHost.resetFrameClock();
    // The word for the number goes up to twenty.
    introNumber->setText("LEVEL " + (level <= 20 ? numberWord(level) : std::to_string(level)));
    introNumber->hide();
    introBackground->hide();
    // With timer_levelIntro_ms at 1000, the level shows at 1000 ms, the genre at 2000, GO! at 2750
    // and the end at 3750.
    startIntroStep(static_cast<std::uint32_t>(propertyInt("timer_levelIntro_ms")), &ScreenStandard::introShowLevel);
}

void ScreenStandard::startIntroStep(std::uint32_t milliseconds, void (ScreenStandard::*step)())
{
    // Each step goes through introSteps, which cancelLevelIntro cancels.
    introSteps.after(milliseconds, [this, step] { (this->*step)(); });
}

void ScreenStandard::introShowLevel()
{
    introBackground->setColour(white);
    introBackground->show();
    introNumber->setColour(white);
    introName->setColour(white);
    introGo->setColour(goColour);
    introName->hide();
    introGo->hide();
    introNumber->show();
    levelIntroSamples[0]->play();
    startIntroStep(static_cast<std::uint32_t>(propertyInt("timer_levelIntro_ms")), &ScreenStandard::introShowGenre);
}

void ScreenStandard::introShowGenre()
{
    levelIntroSamples[1]->play();
    const int genre = crateList.back()->getGenre();
    removePopup(bigGenreIcon);
    // The big icon's key is built from the genre's name.
    bigGenreIcon = engine->addSpriteByKey("genreIcon_" + genreName(genre) + "_big");
    bigGenreIcon->setPosition(propertyFloat("levelIntroBg_x") + propertyFloat("bigGenreIcon_x"),
        propertyFloat("levelIntroBg_y") + propertyFloat("bigGenreIcon_y"));
    bigGenreIcon->setZ(propertyInt("z_levelIntro") + 1);
    introName->setText(introGenreName(genre));
    introName->show();
    startIntroStep(static_cast<std::uint32_t>(0.75f * propertyIntAsFloat("timer_levelIntro_ms")),
        &ScreenStandard::introShowGo);
}

void ScreenStandard::introShowGo()
{
    levelIntroSamples[2]->play();
    introGo->setText("GO!");
    introGo->show();
    startIntroStep(static_cast<std::uint32_t>(propertyInt("timer_levelIntro_ms")), &ScreenStandard::introEnd);
}

void ScreenStandard::introEnd()
{
    clearLevelIntro();
    playing = true;
    dragTipPending = false;
    // The level tip waits behind a lesson pop-up and comes from giveWaitingLessons.
    if (popupShowing())
        levelTipWaiting = true;
    else if (showLevelTip(level))
        setHeld(true);
    // A turntable still on the stereo keeps its genre music.
    if (stereo.getTurntable() && genreMusic)
        genreMusic->play(true);
    else
        currentMusic->play(true);
    introBackground->hide();
}

void ScreenStandard::clearLevelIntro()
{
    // Only the background fades; the texts and icon go at once.
    introBackground->fadeTo(transparentWhite, introBackgroundFadeSpeed);
    for (TextSprite* text : {introNumber, introName, introGo})
        text->hide();
    removePopup(bigGenreIcon);
}

void ScreenStandard::cancelLevelIntro()
{
    introSteps.cancelAll();
    clearLevelIntro();
}

void ScreenStandard::selectGenreMusic(int genre)
{
    // A genre out of range keeps the previous choice.
    if (genre >= 0 && genre < static_cast<int>(genreStreams.size()))
        genreMusic = genreStreams[static_cast<std::size_t>(genre)];
}

void ScreenStandard::playGenreMusic()
{
    if (genreMusic)
        genreMusic->play(true);
}

void ScreenStandard::prepareLevelMusic()
{
    for (MusicStream* stream : ingameMusic)
        stream->setVolume(levelMusicVolume);
    ingameVolume = levelMusicVolume;
    // From level 2 on, the genre streams stop at once. On level 1 they wait for the title music's
    // fade, so 2.5 seconds gives 2500 ms.
    if (level >= 2) {
        stopSounds();
        return;
    }
    const auto delay = static_cast<std::uint32_t>(propertyFloat("titleScreenMusicFadeLength") * 1000);
    timers.after(delay, [this] { stopSounds(); });
}

void ScreenStandard::stopSounds()
{
    for (MusicStream* stream : genreStreams) {
        stream->stop();
        // Each genre stream is back at full volume for its next use.
        stream->setVolume(fullVolume);
    }
    genreVolume = fullVolume;
}

void ScreenStandard::stopMusic()
{
    currentMusic->stop();
    if (genreMusic)
        genreMusic->stop();
}

void ScreenStandard::fadeOutMusic()
{
    currentMusic->fadeOut(musicFadeSeconds);
    if (genreMusic)
        genreMusic->fadeOut(musicFadeSeconds);
}

// The level's end, advancing and the game's end.

void ScreenStandard::checkLevelEnd()
{
    if (!running)
        return;
    // While records fall and the pool holds items, the level only becomes complete when every
    // crate is full. That stops new records, and the level ends once falling or the pool is empty.
    if (!falling.empty() && !pool.empty()) {
        traceLog().write("Timer: Checking for level end");
        if (scoreCard || !playing)
            return;
        const int capacity = propertyInt("crate_capacity");
        if (std::all_of(crateList.begin(), crateList.end(), [capacity](const Crate* crate) {
                return crate->recordCount() >= capacity;
            }))
            levelComplete = true;
        return;
    }
    if (gameOverSet || scoreCard)
        return;
    // The end music fades, the level is logged and the crates empty.
    fadeOutMusic();
    running = false;
    gameLog.logLevel(levelStats, level, getScore(), player->getInventory().collectedCount);
    openScoreCard();
    emptyCrates();
}

void ScreenStandard::openScoreCard()
{
    pauseButton->hideAndDisable();
    if (!gameOverSet)
        addCratesToInventory();
    slideInPool();
    const Inventory& inventory = player->getInventory();
    // The card counts up from before this level's addition, or starts at the total after a game
    // over.
    const int start = gameOverSet ? inventory.collectedCount : inventory.countBeforeLastAddition;
    scoreCard = std::make_unique<ScoreCard>(engine, levelStats, start, inventory.collectedCount);
    playing = false;
    dragging = false;
}

// The level's covers join the collection and are saved at once; a failed
// save is told in the log and the game goes on with them in memory.
void ScreenStandard::addCratesToInventory()
{
    Inventory& inventory = player->getInventory();
    inventory.countBeforeLastAddition = inventory.collectedCount;
    // With no album counted yet, these are the first crates, and the guide explains them.
    if (inventory.albumCounts.empty()) {
        for (const char* key : {"pindle_firstCrate", "pindle_computer", "pindle_coolBoss"})
            say(key);
    }
    const bool noRareBefore = inventory.rareKeys.empty();
    for (const Crate* crate : crateList) {
        for (const RecordHolder* holder : crate->getRecords()) {
            const auto* cover = dynamic_cast<const Cover*>(holder);
            if (cover)
                inventory.addCover(inventoryKey(cover->genreName(), cover->artist(), cover->album(),
                    cover->thirdField()), cover->isSpecial());
        }
    }
    try {
        player->saveInventory();
    } catch (const std::runtime_error& error) {
        mainLog().writeString(error.what());
    }
    if (noRareBefore && !inventory.rareKeys.empty()) {
        say("pindle_firstRare");
        say("pindle_firstRare2");
    }
}

void ScreenStandard::emptyCrates()
{
    showPoolItems = false;
    // Crate k slides at 500 + 2700 k ms and empties at 1000 + 2700 k ms. With two crates they
    // slide at 500 and 3200, empty at 1000 and 3700, and the level moves on at 6400. The index
    // check covers crates deleted meanwhile.
    const auto count = static_cast<std::uint32_t>(crateList.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        timers.after(crateSlideDelayMs + perCrateMs * k, [this, k] {
            if (k < crateList.size())
                crateList[k]->slideOver(propertyFloat("emptyCrate_x"), propertyFloat("emptyCrate_y"), crateSlideMs);
        });
        timers.after(crateEmptyDelayMs + perCrateMs * k, [this, k] {
            if (k < crateList.size())
                crateList[k]->empty();
        });
    }
    timers.after(perCrateMs * count + crateEmptyDelayMs, [this] { afterLevel(false, false); });
}

void ScreenStandard::afterLevel(bool advance, bool unlocked)
{
    // A pending unlock is announced first, and afterLevel runs again 4000 ms later with unlocked
    // set.
    if (unlockPending) {
        announceUnlock();
        return;
    }
    leaveLevel();
    player->updateUnlockGoals();
    playing = true;
    emptyBoxes();
    if (activeHolder)
        releaseDrag();
    clearFallingRecords();
    ++level;
    // The level of singles hands the game back; this screen goes.
    if (mode > 0) {
        gameFlow.endModeThreeGame();
        return;
    }
    if (advance)
        advanceLevel(false);
    else
        gameFlow.showInventory(false, unlocked, true);
}

void ScreenStandard::announceUnlock()
{
    unlockPending = false;
    playingHost.markInventoryNextLevel();
    const std::string tip = "pindle_unlocked_" + UnlockGoals::instance().stageKey();
    if (scoreCard)
        scoreCard->announceUnlock([this, tip] { showTip(tip); });
    timers.after(unlockAfterLevelMs, [this] { afterLevel(false, true); });
}

bool ScreenStandard::advanceLevel(bool skip)
{
    if (gameOverSet) {
        resetGame();
        show();
        return true;
    }
    if (skip) {
        ++level;
        return true;
    }
    // Bonus level numbers start a mini game and give false.
    for (const char* key : {"bonusLevel_1", "bonusLevel_2", "bonusLevel_3"}) {
        if (level == propertyInt(key)) {
            gameFlow.startMiniGame(1);
            return false;
        }
    }
    show();
    return true;
}

void ScreenStandard::gameOver()
{
    // Only the first call logs, holds the screen and returns a held item to the pool.
    if (gameOverSet)
        return;
    gameLog.logLevel(levelStats, level, getScore(), player->getInventory().collectedCount);
    gameLog.logGameOver();
    gameOverSet = true;
    running = false;
    playing = false;
    say("pindle_gameOver");
    setHeld(true);
    if (activeHolder) {
        returnToPool(activeHolder);
        releaseDrag();
    }
}

void ScreenStandard::markGameOver()
{
    // Sets the same flags as gameOver, without logging or the guide.
    gameOverSet = true;
    running = false;
    playing = false;
}

// A new game starts from the first level: after a game over, and for
// another profile.
void ScreenStandard::resetGame()
{
    dragTipPending = !tipShown("tutorial_dragACover");
    // The profile may have changed since the last game.
    gameLog = GameLog(player->getCurrentProfileName());
    gameLog.logGameStart();
    if (gameOverSet)
        closeGuidePage();
    leaveLevel();
    deleteScoreCard();
    emptyBoxes();
    if (activeHolder)
        releaseDrag();
    // Every record goes before the covers that may hold one.
    deleteAllRecords();
    stereo.removeTurntable();
    level = 1;
    gameOverSet = false;
    levelComplete = false;
    removeMarkers();
    deleteCrates();
    deleteBoxes();
    setScore(0);
    autoCrateOn = resources().getProperty("autoCrate") == "true";
    rebuildColumns();
}

void ScreenStandard::leaveLevel()
{
    running = false;
    timers.cancelAll();
    finishRareCatch();
    messages.clear();
    bursts.clear();
    for (Sprite* sprite : leavingSprites)
        removeEffectSprite(sprite);
    leavingSprites.clear();
    for (Sprite** popup : {&tutorialPopup, &clockTip, &cleanerTip, &turntableTip})
        removePopup(*popup);
    endClockSlowdowns();
}

void ScreenStandard::leaveForHighScores()
{
    // Only while shown, so repeated calls leave once.
    if (!isShown())
        return;
    stopMusic();
    leaveLevel();
    hide();
    menuFlow.showHighScores(true);
}

void ScreenStandard::clearFallingRecords()
{
    // Shattered records stay for their own clean-up.
    for (Record* record : std::vector<Record*>(falling.begin(), falling.end()))
        if (!record->isShattered())
            deleteRecord(record);
}

void ScreenStandard::hideScoreCard()
{
    if (scoreCard)
        scoreCard->hide();
}

void ScreenStandard::deleteScoreCard()
{
    scoreCard.reset();
}

void ScreenStandard::countFiled(const RecordHolder* holder)
{
    const Record* record = holder->getRecord();
    // A special cover without a gold or platinum record counts as platinum.
    if (record && record->isGold())
        ++levelStats.goldFiled;
    else if (record && record->isPlatinum())
        ++levelStats.platinumFiled;
    else if (holder->isSpecial())
        ++levelStats.platinumFiled;
    else
        ++levelStats.plainFiled;
}

void ScreenStandard::onCrateRecordCounted(RecordHolder* holder)
{
    // The crate calls this for each cover it counts; the cover and its record go here.
    filed.remove(holder);
    pool.remove(holder);
    if (Record* record = holder->getRecord())
        deleteRecord(record);
    delete holder;
    // A score card step that reports true makes afterLevel announce an unlock.
    if (scoreCard && scoreCard->step())
        unlockPending = true;
}
