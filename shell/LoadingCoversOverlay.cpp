/*
 * Builds and takes down the overlay shown while album covers load, placing its sprites from
 * properties around one origin and stacking them just below the in-game menu's z. show makes the
 * sprites, startProgress and advanceProgress fill the bar, and fadeAway or removeSprites take them
 * away again. showError turns the same background and text into an error backdrop, and
 * showLocalError puts a wrapped text sprite where the error picture stands. Each pointer is nulled
 * as its sprite goes, so isShown (the bar is set) and the null checks tell whether the overlay is
 * up.
 */
#include "shell/LoadingCoversOverlay.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"

#include <algorithm>

namespace {

constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t clearWhite = 0x00FFFFFF;
constexpr float spinnerFadeSpeed = 6.0f;
constexpr float fadeAwaySpeed = 4.0f;
constexpr std::uint32_t messageColour = 0xFFF0E6D2;

Sprite* placed(Sprite* sprite, float x, float y, int z)
{
    sprite->setPosition(x, y);
    sprite->setZ(z);
    return sprite;
}

// The sprite is removed only in the fade's completion callback, so it stays drawn until it has
// faded; the caller nulls its own pointer at once, so a later show never touches it.
void fadeAndRemove(Engine* engine, Sprite* sprite)
{
    sprite->fade(clearWhite, fadeAwaySpeed, [engine, sprite] { engine->removeSprite(sprite); });
}

}

LoadingCoversOverlay::LoadingCoversOverlay(Engine* engine)
    : engine(engine)
{
}

void LoadingCoversOverlay::show()
{
    // Any sprites from an earlier show go first, so a second call leaves no stray copies.
    removeSprites();
    const float x = propertyIntAsFloat("loadingCovers_x");
    const float y = propertyIntAsFloat("loadingCovers_y");
    const int z = propertyInt("z_inGameMenuBackground");
    // Each sprite's z is an offset from the in-game menu background's z: with z 100, the
    // background is at 90, the text at 91, the spinner at 92 and the bar at 93.
    background = placed(engine->addSpriteByKey("loadingCoversBg"), x, y, z - 10);
    text = placed(engine->addSpriteByKey("loadingCoversText"), x, y, z - 9);
    bar = placed(engine->addSpriteByKey("loadingCoversBar"), x + propertyFloat("loadingCoversBar_x"),
        y + propertyFloat("loadingCoversBar_y"), z - 7);
    // The bar starts empty; startProgress sets its fraction.
    bar->setVisibleWidthFraction(0);
    spinner = placed(engine->addSpriteByKey("loading_3"), x + propertyIntAsFloat("loadingProgressOffset_x"),
        y + propertyIntAsFloat("loadingProgressOffset_y"), z - 8);
    spinner->hide();
    spinner->fadeTo(opaqueWhite, spinnerFadeSpeed);
}

void LoadingCoversOverlay::removeSprites()
{
    // Iterating over the members' addresses lets the loop null each pointer, whether or not it
    // held a sprite.
    for (Sprite** sprite : {&background, &text, &bar, &spinner}) {
        if (*sprite)
            engine->removeSprite(*sprite);
        *sprite = nullptr;
    }
    removeMessage();
}

void LoadingCoversOverlay::removeMessage()
{
    if (message)
        engine->removeTextSprite(message);
    message = nullptr;
}

void LoadingCoversOverlay::fadeAway()
{
    // Once the bar is nulled, isShown is false even though these sprites are still fading; only
    // the spinner goes at once.
    for (Sprite** sprite : {&bar, &background, &text}) {
        if (*sprite)
            fadeAndRemove(engine, *sprite);
        *sprite = nullptr;
    }
    if (spinner)
        engine->removeSprite(spinner);
    spinner = nullptr;
    removeMessage();
}

void LoadingCoversOverlay::startProgress(int total)
{
    // Done and total are reset even when no bar is up; the bar only shows the new fraction if it
    // exists.
    this->total = total;
    done = 0;
    if (bar)
        bar->setVisibleWidthFraction(progressFraction());
}

bool LoadingCoversOverlay::advanceProgress()
{
    if (!bar)
        return false;
    // The count is clamped: with a total of 3, a fourth call leaves done at 3 (fraction 1), and
    // with a total of 0 it stays 0.
    done = std::min(done + 1, total);
    bar->setVisibleWidthFraction(progressFraction());
    return true;
}

float LoadingCoversOverlay::progressFraction() const
{
    // A zero total would divide by zero, so it gives 0; 2 of 5 gives 0.4.
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
}

void LoadingCoversOverlay::showError()
{
    // After this, background, text, bar and spinner are all set, which the unchecked dereferences
    // below rely on.
    if (!isShown())
        show();
    spinner->hide();
    const float x = propertyIntAsFloat("inGameMenuBackground_x");
    const float y = propertyIntAsFloat("inGameMenuBackground_y");
    // The error reuses the in-game menu's background, placed at that background's position rather
    // than the overlay's origin.
    background->changeImage(resources().getAsset("inGameMenuBackground"));
    text->changeImage(resources().getAsset("loadingFromAmazonError"));
    background->setPosition(x, y);
    text->setPosition(
        x + propertyIntAsFloat("amazonErrorTextOffset_x"), y + propertyIntAsFloat("amazonErrorTextOffset_y"));
    // Text and bar are shown again, since an earlier showLocalError may have hidden them.
    text->show();
    bar->show();
    removeMessage();
}

void LoadingCoversOverlay::showLocalError(const std::string& shown)
{
    showError();
    text->hide();
    bar->hide();
    const float offsetX = propertyIntAsFloat("amazonErrorTextOffset_x");
    // The wrap width leaves the same margin on both sides: a background 600 wide with an offset of
    // 40 gives 520.
    const int width = static_cast<int>(background->getWidth() - 2 * offsetX);
    message = engine->addTextSprite(shown, engine->addFontByKey("font_default"), text->getX(), text->getY(),
        messageColour, width);
    // The message takes the text picture's z, so the dialog's buttons (placed by textZ) stay above
    // it.
    message->setZ(text->getZ());
}

int LoadingCoversOverlay::textZ() const
{
    // Without a text sprite, this gives the z that show would give it.
    return text ? text->getZ() : propertyInt("z_inGameMenuBackground") - 9;
}
