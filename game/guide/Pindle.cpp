/*
 * The guide's pages come in through say, which splits them at "|", and queuePage, which stores
 * each page in the deque with the player's name filled in. The deque's front page is in the
 * bubble. The bubble's end-of-typing report brings up the OK button. A click on it goes to the
 * stage, and nextPage either shows the next page or sends him off the left edge and releases the
 * stage's screen hold. Each move goes through setPosition, which lays out the bubble, the OK
 * button and the eyes from the current place's properties. While away is set, slide steps and
 * typing reports are ignored.
 */
#include "game/guide/Pindle.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/Utilities.h"
#include "engine/ui/Button.h"
#include "engine/ui/CalloutBubble.h"
#include "shell/GuideHost.h"
#include "state/PlayerState.h"

#include <cstdint>
#include <vector>

namespace {

// The token that withPlayerName replaces with the profile's name, cut to one bubble line.
constexpr const char* placeholder = "PLAYERNAME";
// say splits its text into pages at each occurrence of this.
constexpr const char* pageSeparator = "|";
constexpr int whistleVolume = 50;
constexpr int bubbleSide = 0;
constexpr int bubbleHeight = 150;
constexpr float slideEasing = -2.0f;
// Added to the eyes' position while lookingAside is set: 2 pixels to the left and 3 up.
constexpr float asideX = -2;
constexpr float asideY = -3;
// lookAside(true) brings the eyes back by itself after this delay.
constexpr std::uint32_t lookAsideMs = 2600;
// How long blink keeps the eyes one layer above the body.
constexpr std::uint32_t blinkMs = 600;

// Every text he can say, in the order the review mode shows them.
constexpr const char* reviewKeys[] = {
    "pindle_tip1", "pindle_tip2", "pindle_tip3", "pindle_tip4", "pindle_tip5", "pindle_tip6", "pindle_tip7",
    "pindle_unlocked_turntable", "pindle_unlocked_goldRecordUnlock", "pindle_unlocked_clock",
    "pindle_unlocked_cleaner", "pindle_unlocked_platinumRecordUnlock", "pindle_unlocked_cleanerPlatinum",
    "pindle_unlocked_storeOpening", "pindle_unlocked_retirement",
    "pindle_rareRecord1", "pindle_rareRecord2", "pindle_rareRecord3", "pindle_rareRecord4", "pindle_rareRecord5",
    "pindle_rareRecord6", "pindle_rareRecord7",
    "tutorial_level1", "tutorial_dragACover", "tutorial_goodJob", "tutorial_turntable",
    "tutorial_turntableGoodJob", "tutorial_goldRecord", "tutorial_platinumRecord", "tutorial_clock",
    "tutorial_level6", "tutorial_level7", "tutorial_brokenRecord", "tutorial_removeTurntable",
    "tutorial_bonusRound", "tutorial_filledCover", "tutorial_clickOnRecord", "tutorial_cleaner",
    "pindle_firstCrate", "pindle_computer", "pindle_coolBoss", "pindle_firstRare", "pindle_firstRare2",
    "pindle_gameOver",
};

// One pass over the page: a name that holds the placeholder itself is
// shown as it is.
std::string withPlayerName(const std::string& page, const std::string& name)
{
    std::string result;
    const std::string from = placeholder;
    std::size_t start = 0;
    // The search runs over the page, not the result. Trace with page "Hi PLAYERNAME!" and name
    // "Ann": the placeholder is found at 3, so "Hi " and "Ann" are appended and start becomes 13.
    // No later match is found, and "!" is appended, giving "Hi Ann!".
    for (std::size_t at = page.find(from); at != std::string::npos; at = page.find(from, start)) {
        result.append(page, start, at - start).append(name);
        start = at + from.size();
    }
    return result.append(page, start, std::string::npos);
}

// A place may put his body among the screen's pieces (behind the boxes in
// the chutes); his bubble and OK button stay in front.
bool hasOwnLayer(const std::string& place)
{
    // A place has its own layer when its "<place>_z" property is non-empty. standAt then puts his
    // body at that z.
    return !resources().getProperty(place + "_z", true).empty();
}

}

Pindle::Pindle(GuideHost& stage, Engine* engine, PlayerState* player)
    : SpriteContainer(engine)
    , stage(stage)
    , player(player)
    , timers(*engine)
{
    whistle = engine->addSample(resources().getAsset("whistle"), "whistle", false);
    whistle->setVolume(whistleVolume);

    // The body takes z_pindle and the eyes one layer lower. setZ keeps that gap, and blink
    // reverses it for a moment.
    const int z = propertyInt("z_pindle");
    mainSprite = engine->addSpriteByKey("pindle");
    mainSprite->setZ(z);
    eyes = engine->addSpriteByKey("pindle_eyes");
    eyes->setZ(z - 1);

    BitmapFont* font = engine->addFontByKey("font_speech");
    // The callback reports that a page is typed out, which is how the OK button comes back.
    bubble = std::make_unique<CalloutBubble>(engine, font, "", true, true, [this] { onTextRevealed(); });
    bubble->setSide(bubbleSide);
    bubble->setHeight(bubbleHeight);
    bubble->setZ(z);

    // The button keeps only the raw functor pointer. okCallback is declared before okButton, so it
    // is destroyed after the button.
    okCallback = std::make_unique<TSpecificFunctor<Pindle>>(this, &Pindle::onOkClicked);
    okButton = std::make_unique<Button>(engine, "button_pindleOK", okCallback.get());
    okButton->setZ(propertyInt("z_button_pindleOK"));
    engine->addControl(okButton.get());

    // The starting place is "pindle", and offScreenX puts the body's right edge at x 0.
    setPosition(offScreenX(), placeValue("y"));
    hide();
}

Pindle::~Pindle()
{
    // The eyes are a separate engine sprite, not the container's mainSprite, so they are removed
    // here.
    engine->removeSprite(eyes);
}

void Pindle::say(const std::string& text, bool left, bool whistle)
{
    // With the cheat set, the whole text is dropped and nothing is queued.
    if (propertyInt("cheat_ignorePindle") == 1)
        return;
    std::vector<std::string> pieces;
    // "A|B" becomes the pages "A" and "B". queuePage drops any empty piece.
    splitString(text, pageSeparator, pieces);
    for (const std::string& piece : pieces)
        queuePage(piece, left, whistle);
}

void Pindle::queuePage(const std::string& text, bool left, bool whistle)
{
    if (text.empty())
        return;
    // This is set for every page, so the last page also gets its OK button unless
    // setMorePages(false) comes later.
    morePages = true;
    // A long name is cut to a line of the bubble: it is one word.
    const std::string page = withPlayerName(text, bubble->fitLine(player->getCurrentProfileName()));
    // Only a page arriving at an empty queue is shown at once and brings him in. Later pages wait
    // in the deque until nextPage reaches them.
    if (pages.empty()) {
        showPageText(page);
        // Away, he waits hidden with his pages until he comes back.
        if (!away)
            comeIn(left, whistle);
    }
    pages.push_back(page);
}

void Pindle::comeIn(bool left, bool whistle)
{
    // Only a guide resting exactly at the left edge whistles. One caught mid-slide does not.
    const bool offScreen = getX() == offScreenX();
    // The screen's own place is recorded even when he stands at the left-hand one, so followScreen
    // compares screen places with screen places.
    screenPlace = stage.guidePlace(false);
    standAt(stage.guidePlace(left));
    slideInTo(standingX());
    show();
    // The OK button stays hidden until the bubble reports the page typed out.
    hideOkButton();
    if (offScreen && whistle)
        this->whistle->play();
}

void Pindle::showPageText(const std::string& page)
{
    bubble->setText(page);
    // Once queueAllMessages sets this, it stays set for the guide's life.
    if (revealAtOnce)
        bubble->revealAll();
}

void Pindle::slideInTo(float x)
{
    slideOverEased(x, placeValue("y"), propertyFloat("pindle_slideSpeed"), slideEasing);
}

// The properties of a place are its prefix followed by "_x", "_y",
// "_speech_offset_x" and so on.
float Pindle::placeValue(const std::string& part) const
{
    // For example, the place "pindle" and part "x" read the property "pindle_x".
    return propertyFloat(place + "_" + part);
}

// Where he stands, in whole pixels.
float Pindle::standingX() const
{
    // Truncation toward zero: 312.7 becomes 312.
    return static_cast<float>(static_cast<int>(placeValue("x")));
}

void Pindle::standAt(const std::string& newPlace)
{
    // This is read before the place changes. Leaving a layered place for an unlayered one restores
    // z_pindle, while a move between two unlayered places leaves the z alone.
    const bool layeredBefore = hasOwnLayer(place);
    place = newPlace;
    if (hasOwnLayer(place))
        setZ(propertyInt(place + "_z"));
    else if (layeredBefore)
        setZ(propertyInt("z_pindle"));
    bubble->setMirrored(propertyInt(place + "_speech_mirrored") != 0);
    // He is repositioned at the same spot so the bubble, the button and the eyes take the new
    // place's offsets.
    setPosition(getX(), getY());
}

// While he speaks, he moves to the place of a screen that came up
// meanwhile.
void Pindle::followScreen()
{
    if (pages.empty() || !isVisible())
        return;
    const std::string wanted = stage.guidePlace(false);
    // The check is against screenPlace, not place. While he stands at the left-hand place for an
    // item tip, an unchanged screen does not pull him back.
    if (wanted == screenPlace)
        return;
    screenPlace = wanted;
    standAt(wanted);
    slideInTo(standingX());
}

// Not while he is away (he comes back with it), and not without a page to
// read.
void Pindle::onTextRevealed()
{
    // morePages is false only after setMorePages(false) or a clearing clearQueue. In that case a
    // lone remaining page gets no OK button.
    if (away || pages.empty() || (!morePages && pages.size() == 1))
        return;
    showOkButton();
}

void Pindle::onOkClicked(int)
{
    // The click goes to the stage, which decides when the next page comes.
    stage.nextGuidePage();
}

void Pindle::nextPage()
{
    // This drops the page just read. A remaining page replaces it in the bubble with its OK hidden
    // until it is typed out.
    if (!pages.empty())
        pages.pop_front();
    if (!pages.empty()) {
        showPageText(pages.front());
        hideOkButton();
        return;
    }
    // The last page has been read: he slides off and the stage's hold on the current screen is
    // released.
    leave();
    hideOkButton();
    // Before the release: the screen that goes on may give him a new page
    // at once, whose typing must report its end.
    bubble->stopReveal();
    stage.releaseCurrentScreenHold();
}

void Pindle::continueSpeech()
{
    // This forces the OK button on whatever page comes next, even the last one.
    morePages = true;
    nextPage();
}

void Pindle::clearQueue()
{
    // keepPages spares only one clear: it is reset here, so the clear after it empties the queue.
    if (!keepPages) {
        pages.clear();
        morePages = false;
    }
    keepPages = false;
}

void Pindle::queueAllMessages()
{
    // Every page is then shown whole. The whistle sounds at most once, because only the first page
    // brings him in from the edge.
    revealAtOnce = true;
    for (const char* key : reviewKeys)
        say(resources().getString(key), false, true);
}

void Pindle::leave()
{
    // The eyes go back before he slides away.
    lookAside(false);
    bubble->hide();
    okButton->hide();
    slideOverEased(offScreenX(), getY(), propertyFloat("pindle_slideSpeed"), slideEasing);
}

void Pindle::goAway()
{
    // The pages are kept. He comes back with them.
    away = true;
    hide();
}

void Pindle::comeBack()
{
    if (!away)
        return;
    away = false;
    // Reports of finished typing that came while he was away were ignored, so the page is typed
    // again to bring its OK button.
    bubble->restartReveal();
    screenPlace = stage.guidePlace(false);
    standAt(screenPlace);
    // The x is set to the left edge so any slide starts from there.
    setPosition(offScreenX(), getY());
    // With nothing left to say he waits off the left edge: his next page
    // brings him in from there.
    if (pages.empty()) {
        // No slide is left running, and he stays hidden until comeIn shows him.
        stopSliding();
    } else {
        slideInTo(standingX());
        show();
    }
    hideOkButton();
}

void Pindle::show()
{
    // The bubble, the OK button and the eyes are separate engine objects, so they are shown and
    // hidden with the container.
    SpriteContainer::show();
    bubble->show();
    okButton->show();
    eyes->show();
}

void Pindle::hide()
{
    SpriteContainer::hide();
    bubble->hide();
    okButton->hide();
    eyes->hide();
}

void Pindle::hideBubble()
{
    bubble->hide();
    okButton->hide();
}

void Pindle::showOkButton()
{
    okButton->show();
    okButton->enable();
}

void Pindle::hideOkButton()
{
    okButton->hide();
    okButton->disable();
}

void Pindle::lookAside(bool aside)
{
    lookingAside = aside;
    // Repositioning in place applies or removes the eyes' offset at once.
    setPosition(getX(), getY());
    // Each call made with aside set schedules its own return. The pending timers go with the
    // guide.
    if (aside)
        timers.after(lookAsideMs, [this] { lookAside(false); });
}

void Pindle::blink()
{
    eyes->setZ(getZ() + 1);
    // The callback reads getZ when it runs, so a z change during the blink still leaves the eyes
    // one layer below the body.
    timers.after(blinkMs, [this] { eyes->setZ(getZ() - 1); });
}

float Pindle::getY() const
{
    return SpriteContainer::getY();
}

void Pindle::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    bubble->setPosition(x + placeValue("speech_offset_x"), y + placeValue("speech_offset_y"));
    // The OK button goes under the bubble: with the bubble at y 100, height 150 and an offset of
    // 10, the button's y is 260.
    okButton->setPosition(bubble->getX() + placeValue("buttonOK_offset_x"),
        bubble->getY() + static_cast<float>(bubble->getHeight()) + placeValue("buttonOK_offset_y"));
    // While lookingAside is set, the eyes shift by asideX and asideY: for example, an eyes
    // property of 40 x and 30 y gives 38 and 27.
    const float eyesX = x + propertyFloat("pindle_eyes_x") + (lookingAside ? asideX : 0);
    const float eyesY = y + propertyFloat("pindle_eyes_y") + (lookingAside ? asideY : 0);
    eyes->setPosition(eyesX, eyesY);
}

void Pindle::setZ(int z)
{
    SpriteContainer::setZ(z);
    eyes->setZ(z - 1);
}

void Pindle::slideOver(float x, float y, float durationMs)
{
    SpriteContainer::slideOver(x, y, durationMs);
}

bool Pindle::stepSlide()
{
    // While he is away, the base slide is not advanced.
    return !away && SpriteContainer::stepSlide();
}

bool Pindle::stepTimedSlide(float elapsedMs)
{
    if (away)
        return false;
    // Each timed step first checks whether the screen's place changed during the speech.
    followScreen();
    return SpriteContainer::stepTimedSlide(elapsedMs);
}

bool Pindle::onMouseDown(int x, int y)
{
    // The OK button is his only clickable part, and it takes clicks only while he is visible.
    return isVisible() && okButton->onMouseDown(x, y);
}

bool Pindle::onMouseUp(int x, int y)
{
    return isVisible() && okButton->onMouseUp(x, y);
}

float Pindle::offScreenX() const
{
    // A body 200 pixels wide rests at x -200, just out of view.
    return -mainSprite->getWidth();
}
