/*
 * Runs the main menu: the splash picture fading in, four main-menu buttons, a change-profile
 * button, the welcome line, light bars, stars and random bursts, and title music picked from the
 * profile's music style. It holds up to three child screens, profiles, new profile and styles,
 * made on demand and let go through close, which hides a child and hands it to the host for
 * deletion after the current pass. Mouse input goes first to an open dialog, then to the first
 * shown child, then to the menu itself. The children's buttons call the public handlers here, and
 * requireProfile reopens a profile screen whenever the current profile is not listed.
 */
#include "menus/ScreenSplash.h"

#include "engine/BitmapFont.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/MusicStream.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "engine/ui/Label.h"
#include "engine/ui/Listbox.h"
#include "engine/ui/QuillMessageBox.h"
#include "engine/ui/QuillYesNoBox.h"
#include "engine/ui/Star.h"
#include "menus/MainMenuButton.h"
#include "menus/ScreenNewProfile.h"
#include "menus/ScreenProfiles.h"
#include "menus/ScreenStyles.h"
#include "shell/ScreenHost.h"
#include "state/Genre.h"
#include "state/PlayerState.h"
#include "state/Profiles.h"

namespace {

constexpr std::uint32_t transparent = 0x00000000;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr int starCount = 6;
constexpr int lightBarsRaise = 1000000;
constexpr int space = 32;
// The area the bursts fill: a 1024 by 768 screen and its centre.
constexpr float screenCentreX = 512;
constexpr float screenCentreY = 384;
constexpr float screenWidth = 1024;
constexpr float screenHeight = 768;
// The chance of a burst grows with the time since the last one.
constexpr float burstChancePerMs = 0.0005f;

// The sample is loaded from the asset of that key, registered under the same key, and given its
// volume from a property.
SoundSample* buttonSound(Engine* engine, const std::string& key, const std::string& volumeKey)
{
    SoundSample* sample = engine->addSample(resources().getAsset(key), key, false);
    sample->setVolume(propertyInt(volumeKey));
    return sample;
}

}

ScreenSplash::ScreenSplash(Roles<MenuFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
    , mainMenuButtons(engine)
    , welcome(std::make_unique<Label>(engine, engine->addFontByKey("font_score"), opaqueWhite))
    , listFont(engine->addFontByKey("font_default"))
    , changeProfileButton(engine, "button_changeProfile", [this] { openProfiles(); })
    , lightBars(engine)
{
    engine->addControl(&changeProfileButton);
    changeProfileButton.setZ(propertyInt("z_background"));
    mainLog().write("Initializing main menu screen");
    // Needs welcome, which the initializer list has already built.
    updateWelcome();

    // The splash starts transparent and fades to opaque white at fadeSpeed, one level under
    // z_background.
    screenSprite = engine->addSpriteByKey("splash");
    screenSprite->setZ(propertyInt("z_background") - 1);
    screenSprite->setColour(transparent);
    screenSprite->fadeTo(opaqueWhite, propertyFloat("fadeSpeed"));

    Button::setDefaultHoverSample(buttonSound(engine, "buttonHover", "volume_buttonHover"));
    Button::setDefaultPressSample(buttonSound(engine, "buttonPress", "volume_buttonPress"));

    addMenuButton("button_mainMenu_play", [this] { play(); });
    addMenuButton("button_mainMenu_linerNotes", [this] { menuFlow.showCredits(); });
    addMenuButton("button_mainMenu_highScores", [this] { menuFlow.showHighScores(false); });
    addMenuButton("button_mainMenu_quit", [this] { menuFlow.quit(); });
    const int z = propertyInt("z_mainMenu");
    mainMenuButtons.setZ(z);
    welcome->setZ(z + 1);
    changeProfileButton.setZ(z + 2);

    // requireProfile may open a profile screen and hide the menu buttons, so it runs only after
    // they exist; setPosition then places them.
    requireProfile();
    setPosition(0, 0);

    lightBars.setZ(propertyInt("z_background") + lightBarsRaise);
    lightBars.setPosition(propertyFloat("mainMenu_lightBar_x"), propertyFloat("mainMenu_lightBar_y"));
    lightBars.activate();
    playTitleMusic();
    addStars();
    mainLog().write("Finished initializing main menu screen");
}

ScreenSplash::~ScreenSplash()
{
    // The default button sounds are the engine's samples, set here.
    Button::setDefaultHoverSample(nullptr);
    Button::setDefaultPressSample(nullptr);
    engine->removeControl(&changeProfileButton, true);
    engine->removeSprite(screenSprite);
}

void ScreenSplash::addMenuButton(const std::string& captionKey, std::function<void()> callback)
{
    auto button = std::make_unique<MainMenuButton>(engine, captionKey, std::move(callback));
    // Hidden while the profile screens cover the menu.
    button->setVisibilityFollowsEnabling(true);
    mainMenuButtons.add(button.release());
}

void ScreenSplash::addStars()
{
    const int z = propertyInt("z_mainMenu") + 3;
    // Keys star1 to star6; each star's timing and position come from properties named after its
    // key, e.g. star3_timing, star3_x and star3_y.
    for (int i = 1; i <= starCount; ++i) {
        const std::string key = "star" + std::to_string(i);
        auto star = std::make_unique<Star>(engine, key, propertyIntAsFloat(key + "_timing"));
        star->setPosition(propertyIntAsFloat(key + "_x"), propertyIntAsFloat(key + "_y"));
        star->setZ(z);
        stars.push_back(std::move(star));
    }
}

bool ScreenSplash::onMouseDown()
{
    // Only one target gets the press: a dialog first, then new profile, styles and profiles, so a
    // child shown over another wins.
    if (getOpenDialog())
        return Screen::onMouseDown();
    if (newProfile && newProfile->isShown())
        return newProfile->onMouseDown();
    if (styles && styles->isShown())
        return styles->onMouseDown();
    if (profiles && profiles->isShown())
        return profiles->onMouseDown();
    const platform::Point mouse = engine->getMousePosition();
    // The menu buttons' answer is ignored; only the change-profile button's decides what is
    // returned.
    mainMenuButtons.onMouseDown(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    return changeProfileButton.onMouseDown(mouse.x, mouse.y);
}

void ScreenSplash::onMouseUp()
{
    if (getOpenDialog()) {
        Screen::onMouseUp();
    } else if (newProfile && newProfile->isShown()) {
        newProfile->onMouseUp();
    } else if (styles && styles->isShown()) {
        styles->onMouseUp();
    } else if (profiles && profiles->isShown()) {
        profiles->onMouseUp();
    } else {
        const platform::Point mouse = engine->getMousePosition();
        mainMenuButtons.onMouseUp(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
        changeProfileButton.onMouseUp(mouse.x, mouse.y);
    }
}

int ScreenSplash::onKey(int code)
{
    // When the base screen reports the key handled, nothing else sees it.
    if (Screen::onKey(code))
        return 0;
    // The new-profile and style screens take keys whenever they exist, shown or not; the profiles
    // screen never gets keys.
    if (newProfile)
        return newProfile->onKey(code);
    if (styles)
        return styles->onKey(code);
    if (code == space)
        play();
    else if ((code == 'Q' || code == 'q') && propertyInt("cheat_keys") == 1)
        menuFlow.quit();
    return 0;
}

void ScreenSplash::update(float milliseconds)
{
    // Nothing moves until the engine's device is ready.
    if (!engine->isDeviceReady())
        return;
    starBurstClock += milliseconds;
    const int draw = randomInt(0, 1000);
    // The clock raises the odds until a burst resets it: after 1000 ms it gives 0.5, which beats
    // only a draw of 0; after 4000 ms it gives 2.0, which beats draws of 0 and 1.
    if (starBurstClock * burstChancePerMs > static_cast<float>(draw)) {
        bursts.burst(screenCentreX, screenCentreY, screenWidth, screenHeight, randomInt(0, 4));
        starBurstClock = 0;
    }
    lightBars.update(milliseconds);
    for (const auto& star : stars)
        star->update(milliseconds);
}

void ScreenSplash::show()
{
    Screen::show();
    if (titleMusic)
        titleMusic->play(true);
    screenSprite->show();
    showMenuButtons();
    changeProfileButton.show();
    welcome->show();
    lightBars.activate();
    for (const auto& star : stars)
        star->show();
    // The children come back in their stacking order, and an open dialog last.
    if (profiles)
        profiles->show();
    if (styles)
        styles->show();
    if (newProfile)
        newProfile->show();
    if (QuillDialogBox* dialog = getOpenDialog())
        dialog->show();
}

void ScreenSplash::hide()
{
    Screen::hide();
    screenSprite->hide();
    mainMenuButtons.hideButtons();
    changeProfileButton.hide();
    welcome->hide();
    // The light bars restart and the bursts are cleared, so none are left over when the menu comes
    // back.
    lightBars.reset();
    lightBars.hideAll();
    for (const auto& star : stars)
        star->hide();
    bursts.clear();
    // What is open over the menu goes with it, and comes back with it.
    if (profiles)
        profiles->hide();
    if (styles)
        styles->hide();
    if (newProfile)
        newProfile->hide();
    if (QuillDialogBox* dialog = getOpenDialog())
        dialog->hide();
}

// The menu's buttons show only while no profile screen covers them.
void ScreenSplash::showMenuButtons()
{
    if (profiles || newProfile)
        mainMenuButtons.hideAll();
    else
        mainMenuButtons.showButtons();
}

void ScreenSplash::setPosition(float x, float y)
{
    Screen::setPosition(x, y);
    // The menu buttons are stacked down from a property origin, shifted by the screen's position.
    mainMenuButtons.stackVertically(propertyFloat("mainMenu_x") + x, propertyFloat("mainMenu_y") + y);
    changeProfileButton.setPosition(propertyFloat("button_changeProfile_x") + x,
        propertyFloat("button_changeProfile_y") + y);
    welcome->setPosition(propertyFloat("label_welcome_x") + x, propertyFloat("label_welcome_y") + y);
}

void ScreenSplash::play()
{
    // Space and the play button do nothing until the current profile is one of the player's
    // profiles.
    if (player->hasProfile(player->getCurrentProfileName()))
        menuFlow.startPlaying();
}

void ScreenSplash::fadeOutTitleMusic()
{
    if (titleMusic)
        titleMusic->fadeOut(propertyFloat("titleScreenMusicFadeLength"));
}

// A name too long for the welcome panel is cut, the rest of the line kept.
void ScreenSplash::updateWelcome()
{
    const std::string name = player->getCurrentProfileName();
    if (name.empty()) {
        welcome->setText("");
        return;
    }
    std::string text = resources().getString("welcome");
    std::string withoutName = text;
    // The line is first set without the name to measure the rest of it; the room left for the name
    // is label_welcome_width minus that width, e.g. 400 less 250 leaves 150.
    replaceAll(withoutName, "VAR1", "");
    welcome->setText(withoutName);
    const int room = propertyInt("label_welcome_width") - welcome->textWidth();
    replaceAll(text, "VAR1", welcome->fitted(name, room));
    welcome->setText(text);
}

void ScreenSplash::requireProfile()
{
    // Three outcomes: a listed current profile needs nothing; otherwise, with profiles to choose
    // from, the list opens; with none at all, the new-profile screen opens at once.
    if (player->hasProfile(player->getCurrentProfileName()))
        return;
    if (!player->getProfileNames().empty()) {
        openProfiles();
        return;
    }
    newProfile = std::make_unique<ScreenNewProfile>(application, engine, player, this);
    mainMenuButtons.hideAll();
}

void ScreenSplash::playTitleMusic()
{
    if (titleMusic)
        titleMusic->stop();
    // The old stream is stopped and dropped before a new one is chosen, so a profile without a
    // style gets silence.
    titleMusic = nullptr;
    // Drawn and not used, as it always was: seeded games keep their sequence.
    randomInt(0, 7);
    std::string style = player->getInventory().musicStyle;
    if (style.empty())
        return;
    // Both of these values pick a random genre and use its name.
    if (style == "random" || style == "i love it all!")
        style = genreName(randomGenre());
    // A style from a damaged save names no music: play none rather than stop.
    const std::string file = resources().getProperty("music_" + style, true);
    if (file.empty()) {
        mainLog().writeString("No title music for the style " + style);
        return;
    }
    titleMusic = engine->addStream(file, true);
    titleMusic->play(true);
}

void ScreenSplash::openProfiles()
{
    // Replaces any profiles screen already held, and hides the menu buttons under it.
    profiles = std::make_unique<ScreenProfiles>(application, engine, player, this);
    mainMenuButtons.hideAll();
}

void ScreenSplash::openNewProfile()
{
    // A new-profile screen still held is shown again rather than rebuilt.
    if (newProfile)
        newProfile->show();
    else
        newProfile = std::make_unique<ScreenNewProfile>(application, engine, player, this);
    // The list's buttons go while the new-profile screen works over it; closeNewProfile and
    // onStyleChosen bring them back.
    if (profiles)
        profiles->disableButtons();
}

// A profile whose inventory cannot be read is not chosen: the list stays.
void ScreenSplash::onProfilesOk()
{
    // When selectProfile refuses, the list stays open with its selection.
    if (!menuFlow.selectProfile(profiles->selectedName()))
        return;
    updateWelcome();
    close(profiles);
    mainMenuButtons.showAll();
    // requireProfile runs after the list closes, so it can reopen a profile screen if the current
    // profile is still not listed.
    requireProfile();
}

void ScreenSplash::closeProfiles()
{
    close(profiles);
    mainMenuButtons.showAll();
    requireProfile();
}

void ScreenSplash::onNewProfileOk()
{
    const std::string name = newProfile->getName();
    // Messages stand 30 levels above the profile screens.
    const int z = propertyInt("z_profiles") + 30;
    if (!isAcceptableProfileName(name)) {
        openMessage("Please enter a name.", z);
        return;
    }
    if (player->hasProfile(name)) {
        openMessage("Sorry, the name '" + shownName(name) + "' is already in use.", z);
        return;
    }
    player->addProfile(name);
    // Only the first profile ever made becomes current at once; otherwise the current profile
    // stays as it was.
    if (player->getCurrentProfileName().empty()) {
        menuFlow.selectProfile(name);
        updateWelcome();
    }
    // addName appends the name and selects it. Without a list, the new-profile screen was the only
    // cover, so the menu buttons come back.
    if (profiles)
        profiles->addName(name);
    else
        mainMenuButtons.showAll();
    close(newProfile);
    // Every new profile goes on to the style screen, and onStyleChosen finishes the job.
    styles = std::make_unique<ScreenStyles>(application, engine, player, this);
}

void ScreenSplash::closeNewProfile()
{
    close(newProfile);
    // With the list open its buttons come back; otherwise requireProfile opens the new-profile
    // screen again if there is still no profile.
    if (profiles)
        profiles->enableButtons();
    else
        requireProfile();
}

void ScreenSplash::onStyleChosen()
{
    if (profiles) {
        // With the list open, its selection, the name addName just appended, becomes current.
        menuFlow.selectProfile(profiles->selectedName());
        updateWelcome();
    }
    // The style is stored before the title music is chosen again, so the music follows the new
    // style.
    player->setMusicStyle(styles->getSelectedStyle());
    close(styles);
    playTitleMusic();
    if (profiles)
        profiles->enableButtons();
}

void ScreenSplash::onDeleteProfile()
{
    const std::string name = profiles->selectedName();
    // An empty selection gets a message instead of a question.
    if (name.empty()) {
        openMessage(resources().getString("pickToDelete"), propertyInt("z_dialogBox"));
        return;
    }
    // The buttons stay gone until onConfirmDelete or onCancelDelete brings them back.
    profiles->disableButtons();
    std::string question = resources().getString("confirmDelete");
    replaceAll(question, "VAR1", shownName(name));
    auto box = std::make_unique<QuillYesNoBox>(
        engine, question, [this] { onConfirmDelete(); }, [this] { onCancelDelete(); });
    box->setZ(propertyInt("z_profiles") + 30);
    openDialog(std::move(box));
}

void ScreenSplash::onConfirmDelete()
{
    profiles->enableButtons();
    // The name is read from the selection again when the answer comes, then removed from the
    // player and then from the list.
    const std::string name = profiles->selectedName();
    player->removeProfile(name);
    profiles->removeName(name);
    closeDialog();
}

void ScreenSplash::onCancelDelete()
{
    profiles->enableButtons();
    closeDialog();
}

std::string ScreenSplash::shownName(const std::string& name) const
{
    // Names are cut to the list's item width for messages; without a font the whole name is used.
    return listFont ? listFont->fitted(name, Listbox::itemAreaWidth, 1, false) : name;
}

void ScreenSplash::openMessage(const std::string& text, int z)
{
    // The message box's only answer closes the dialog.
    auto box = std::make_unique<QuillMessageBox>(engine, text, [this] { closeDialog(); });
    box->setZ(z);
    openDialog(std::move(box));
}

template <class Child>
void ScreenSplash::close(std::unique_ptr<Child>& child)
{
    // close is called from the child's own button callbacks, so the child is hidden now and
    // deleted after the pass; the moved-from pointer is left empty, so checks such as if
    // (profiles) fail at once.
    child->hide();
    application->deleteAfterPass(std::shared_ptr<void>(std::move(child)));
}
