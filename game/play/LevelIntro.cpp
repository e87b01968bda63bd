/*
 * Plays a level's opening title in timed steps. start sets the number's text and queues showLevel,
 * which shows the background and the number; showGenre adds the genre's big icon and name, showGo
 * adds "GO!", and end clears them and calls the caller's callback. Each step queues the next
 * through startStep on the intro's own PendingTimers, built on the screen's, so cancel stops the
 * chain wherever it stands. The texts and the background are made once in the constructor and
 * reused level after level; only the big icon is made anew at each intro.
 */
#include "game/play/LevelIntro.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/Utilities.h"
#include "game/play/LevelSounds.h"
#include "state/Genre.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t goColour = 0xFFA2D156;
constexpr int introWrapWidth = 800;
constexpr float introBackgroundFadeSpeed = 6;

// Only "hiphop" gets a space; every name is then upper-cased, so "hiphop" becomes "HIP HOP" and a
// name such as "jazz" becomes "JAZZ". The cast to unsigned char keeps toupper defined for bytes
// above 127.
std::string introGenreName(int genre)
{
    std::string name = genreName(genre);
    if (name == "hiphop")
        name = "hip hop";
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

// The pace of every step but the genre's, read from the property anew each time it is needed.
std::uint32_t stepMs()
{
    return static_cast<std::uint32_t>(propertyInt("timer_levelIntro_ms"));
}

}

LevelIntro::LevelIntro(Engine& engine, PendingTimers& screenTimers, const LevelSounds& sounds)
    : engine(engine)
    , sounds(sounds)
    , steps(screenTimers)
{
    engine.addFontByKey("font_score");
    BitmapFont* introFont = engine.addFontByKey("font_levelIntro");
    BitmapFont* bigFont = engine.addFontByKey("font_levelIntroBig");
    const float backgroundX = propertyFloat("levelIntroBg_x");
    const float backgroundY = propertyFloat("levelIntroBg_y");
    // All three texts share this x and the wrap width; only their y differs, each an offset from
    // the background's top, so moving the background moves the whole block.
    const float x = backgroundX + propertyFloat("levelIntro_x");
    const int z = propertyInt("z_levelIntro");
    introNumber = engineOwned(&engine,
        engine.addTextSprite("", bigFont, x, backgroundY + propertyFloat("levelIntro_levelNumber_y"), white,
            introWrapWidth));
    introName = engineOwned(&engine,
        engine.addTextSprite("", introFont, x, backgroundY + propertyFloat("levelIntro_levelName_y"), white,
            introWrapWidth));
    introGo = engineOwned(&engine,
        engine.addTextSprite("", bigFont, x, backgroundY + propertyFloat("levelIntro_go_y"), white,
            introWrapWidth));
    // One layer above the background, so the texts draw over it.
    for (TextSprite* text : texts())
        text->setZ(z + 1);
    introBackground = engineOwned(&engine, engine.addSpriteByKey("levelIntroBg"));
    introBackground->setPosition(backgroundX, backgroundY);
    introBackground->setZ(z);
    introBackground->hide();
}

void LevelIntro::start(int level, int levelGenre, std::function<void()> then)
{
    genre = levelGenre;
    atEnd = std::move(then);
    // The word for the number goes up to twenty.
    introNumber->setText("LEVEL " + (level <= 20 ? numberWord(level) : std::to_string(level)));
    // Hidden again so nothing of an earlier intro shows during the first wait.
    introNumber->hide();
    introBackground->hide();
    startStep(stepMs(), &LevelIntro::showLevel);
}

LevelIntro::~LevelIntro() = default;

std::array<TextSprite*, 3> LevelIntro::texts() const
{
    return {introNumber.get(), introName.get(), introGo.get()};
}

void LevelIntro::startStep(std::uint32_t milliseconds, void (LevelIntro::*step)())
{
    // The member pointer lets every step share this one queueing path; the lambda runs the step on
    // this intro when the timer fires.
    steps.after(milliseconds, [this, step] { (this->*step)(); });
}

void LevelIntro::showLevel()
{
    // Opaque again because clear fades the background to transparent; without this the next
    // intro's background would stay invisible.
    introBackground->setColour(white);
    introBackground->show();
    introNumber->setColour(white);
    introName->setColour(white);
    introGo->setColour(goColour);
    introName->hide();
    introGo->hide();
    introNumber->show();
    // One sample per step, in step order.
    sounds.levelIntro[0]->play();
    startStep(stepMs(), &LevelIntro::showGenre);
}

void LevelIntro::showGenre()
{
    sounds.levelIntro[1]->play();
    // The old icon goes before the new one is made, so only one is ever shown.
    bigGenreIcon.reset();
    bigGenreIcon = engineOwned(&engine, engine.addSpriteByKey("genreIcon_" + genreName(genre) + "_big"));
    bigGenreIcon->setPosition(propertyFloat("levelIntroBg_x") + propertyFloat("bigGenreIcon_x"),
        propertyFloat("levelIntroBg_y") + propertyFloat("bigGenreIcon_y"));
    bigGenreIcon->setZ(propertyInt("z_levelIntro") + 1);
    introName->setText(introGenreName(genre));
    introName->show();
    // This step is shorter: three quarters of the pace, so 1000 ms gives 750 ms before "GO!".
    startStep(static_cast<std::uint32_t>(0.75f * propertyIntAsFloat("timer_levelIntro_ms")), &LevelIntro::showGo);
}

void LevelIntro::showGo()
{
    sounds.levelIntro[2]->play();
    introGo->setText("GO!");
    introGo->show();
    startStep(stepMs(), &LevelIntro::end);
}

void LevelIntro::end()
{
    clear();
    if (atEnd)
        atEnd();
    // The hide comes after the callback and takes the background away without waiting for the fade
    // that clear began.
    introBackground->hide();
}

void LevelIntro::clear()
{
    introBackground->fadeTo(transparentWhite, introBackgroundFadeSpeed);
    for (TextSprite* text : texts())
        text->hide();
    bigGenreIcon.reset();
}

void LevelIntro::cancel()
{
    // The timers go first, so no queued step can show a text again after clear; atEnd is not
    // called.
    steps.cancelAll();
    clear();
}

// Unlike clear there is no fade, and the big icon is kept, only hidden.
void LevelIntro::hide()
{
    introBackground->hide();
    for (TextSprite* text : texts())
        text->hide();
    if (bigGenreIcon)
        bigGenreIcon->hide();
}
