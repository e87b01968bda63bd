/*
 * Edits the audio and window-mode settings with three check boxes, two volume meters and OK and
 * cancel buttons. The constructor registers the buttons and boxes with the engine, lays everything
 * out and copies the current audio settings into the boxes and meters, keeping a copy in noted.
 * Mouse events are offered to the controls, and any change to a meter or an audio box is sent
 * straight to the audio manager by applyAudio. OK sets the window mode and saves the audio through
 * PlayerSettings, cancel restores noted; both then ask MenuFlow to close the screen.
 */
#include "menus/ScreenOptions.h"

#include "engine/AudioManager.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/SignalButton.h"
#include "engine/ui/VolumeMeter.h"
#include "state/PlayerState.h"

namespace {

// All three check boxes share this one lamp sprite key.
const char* const lampKey = "button_mainMenu_LED";

}

ScreenOptions::ScreenOptions(Roles<MenuFlow, PlayerSettings> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
    , settings(roles.get<PlayerSettings>())
    , okButton(std::make_unique<SignalButton>(engine, "button_ok_short", [this] { onOk(); }))
    , cancelButton(std::make_unique<SignalButton>(engine, "button_cancel_short", [this] { onCancel(); }))
    , fullScreenBox(std::make_unique<CheckBox>(engine, lampKey, "title_fullscreen", nullptr))
    , musicBox(std::make_unique<CheckBox>(engine, lampKey, "title_music", nullptr))
    , soundBox(std::make_unique<CheckBox>(engine, lampKey, "title_sound", nullptr))
    , musicMeter(std::make_unique<VolumeMeter>(engine))
    , soundMeter(std::make_unique<VolumeMeter>(engine))
{
    // The sprites are set here rather than in the initializer list, but before layOut, which
    // positions them.
    background = engine->addSpriteByKey("optionsBackground");
    title = engine->addSpriteByKey("title_options");
    for (SignalButton* control : {okButton.get(), cancelButton.get()})
        engine->addControl(control);
    for (CheckBox* box : {fullScreenBox.get(), musicBox.get(), soundBox.get()})
        engine->addControl(box);
    // showSettings fills noted from the audio manager; it has to run before any control can change
    // the audio, or cancel would restore the changed values.
    layOut();
    showSettings();
    coverWhatLiesBelow(propertyInt("z_optionsBackground"));
}

ScreenOptions::~ScreenOptions()
{
    // The controls are this screen's: the engine only lets go of them.
    for (CheckBox* box : {soundBox.get(), musicBox.get(), fullScreenBox.get()})
        engine->removeControl(box, true);
    engine->removeControl(cancelButton.get(), true);
    engine->removeControl(okButton.get(), true);
    engine->removeSprite(title);
    engine->removeSprite(background);
}

// Everything at its offset from the background, which stands where the
// in-game menu's does.
void ScreenOptions::layOut()
{
    // Layers: the background at z, the buttons and title at z + 1, the boxes and meters at z + 2.
    const int z = propertyInt("z_optionsBackground");
    const int left = propertyInt("inGameMenuBackground_x");
    const int top = propertyInt("inGameMenuBackground_y");
    const auto rightOfLeft = [left](const char* offsetKey) {
        // Each lambda turns an integer offset property into an absolute float coordinate, e.g. a
        // left of 200 and an offset of 30 give 230.0f.
        return static_cast<float>(left + propertyInt(offsetKey));
    };
    const auto belowTop = [top](const char* offsetKey) { return static_cast<float>(top + propertyInt(offsetKey)); };

    background->setPosition(static_cast<float>(left), static_cast<float>(top));
    background->setZ(z);

    const float okX = rightOfLeft("optionsButtons_offset_x");
    const float buttonsY = belowTop("optionsButtons_offset_y");
    okButton->setPosition(okX, buttonsY);
    // Cancel sits on OK's line, optionsButtons_spacing to its right.
    cancelButton->setPosition(okX + propertyIntAsFloat("optionsButtons_spacing"), buttonsY);
    okButton->setZ(z + 1);
    cancelButton->setZ(z + 1);

    title->setPosition(rightOfLeft("inGameMenuTitle_offset_x"), belowTop("inGameMenuTitle_offset_y"));
    title->setZ(z + 1);

    // Only the music and sound boxes get the caption offset; the full-screen box keeps its own.
    const float captionOffset = propertyFloat("checkboxVolumeLabelOffset_y");
    musicBox->setLabelOffsetY(captionOffset);
    soundBox->setLabelOffsetY(captionOffset);
    const float boxesX = rightOfLeft("optionsCheckBoxOffset_x");
    fullScreenBox->setPosition(boxesX, belowTop("optionsFullscreenOffset_y"));
    musicBox->setPosition(boxesX, belowTop("optionsMusicOffset_y"));
    soundBox->setPosition(boxesX, belowTop("optionsSoundOffset_y"));
    for (CheckBox* box : {fullScreenBox.get(), musicBox.get(), soundBox.get()})
        box->setZ(z + 2);

    const float metersX = rightOfLeft("optionsVolumeOffset_x");
    musicMeter->setPosition(metersX, belowTop("optionsMusicVolumeOffset_y"));
    soundMeter->setPosition(metersX, belowTop("optionsSoundVolumeOffset_y"));
    musicMeter->setZ(z + 2);
    soundMeter->setZ(z + 2);
}

void ScreenOptions::showSettings()
{
    const AudioManager& audio = AudioManager::instance();
    // The field order follows AudioSettings: music muted, sounds muted, music volume, sound
    // volume.
    noted = {audio.musicMuted, audio.soundsMuted, audio.musicVolume, audio.sampleVolume};

    // A box is checked when its channel is not muted; updateLook redraws each box after
    // setChecked.
    musicBox->setChecked(!audio.musicMuted);
    musicBox->updateLook();
    soundBox->setChecked(!audio.soundsMuted);
    soundBox->updateLook();
    musicMeter->setLevel(audio.musicVolume);
    soundMeter->setLevel(audio.sampleVolume);
    showWindowMode();
}

void ScreenOptions::showWindowMode()
{
    // The window mode comes from the player's inventory, not from the audio manager; full screen
    // is checked when the inventory is not windowed.
    fullScreenBox->setChecked(!player->getInventory().windowed);
    fullScreenBox->updateLook();
}

void ScreenOptions::windowModeChanged()
{
    showWindowMode();
}

void ScreenOptions::applyAudio()
{
    // The boxes map back inverted, unchecked meaning muted. This runs on each change to a meter or
    // an audio box, so the change is heard before OK.
    AudioManager::instance().applySettings(
        !musicBox->isChecked(), !soundBox->isChecked(), musicMeter->getLevel(), soundMeter->getLevel());
}

void ScreenOptions::onOk()
{
    // Audio was applied as it changed, so OK only has to set the window mode and save.
    settings.setWindowed(!fullScreenBox->isChecked());
    settings.saveAudioSettings();
    menuFlow.closeOptions();
}

void ScreenOptions::onCancel()
{
    // Undoes every applyAudio since the screen opened; this screen sets the window mode only in
    // onOk, so there is nothing more to undo.
    AudioManager::instance().applySettings(noted.musicMuted, noted.soundsMuted, noted.musicVolume, noted.soundVolume);
    menuFlow.closeOptions();
}

void ScreenOptions::onMouseMove(int, int)
{
    // The meters take the engine's float mouse coordinates, the other controls the integer point.
    const float x = engine->getMouseX();
    const float y = engine->getMouseY();
    // Both meters are offered the move, and either one reporting a change reapplies all the audio
    // settings.
    if (soundMeter->onMouseMove(x, y))
        applyAudio();
    if (musicMeter->onMouseMove(x, y))
        applyAudio();
}

bool ScreenOptions::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    bool taken = false;
    // The call comes before || so every control still sees the press after one has taken it;
    // written as taken || call, the later controls would be skipped.
    for (SignalButton* control : {okButton.get(), cancelButton.get()})
        taken = control->onMouseDown(mouse.x, mouse.y) || taken;
    for (CheckBox* box : {fullScreenBox.get(), musicBox.get(), soundBox.get()})
        taken = box->onMouseDown(mouse.x, mouse.y) || taken;
    for (VolumeMeter* meter : {musicMeter.get(), soundMeter.get()}) {
        // A meter press sets a level, which is made heard at once.
        if (meter->onMouseDown(engine->getMouseX(), engine->getMouseY())) {
            applyAudio();
            taken = true;
        }
    }
    return taken;
}

void ScreenOptions::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    // OK and cancel close the screen: nothing of it is touched after them.
    if (releaseOnButtons(mouse.x, mouse.y))
        return;
    // The audio controls get the release only when no button and not the full-screen box took it.
    if (releaseOnAudioControls(mouse.x, mouse.y, engine->getMouseX(), engine->getMouseY()))
        applyAudio();
}

bool ScreenOptions::releaseOnButtons(int x, int y)
{
    // The first control that takes the release ends the chain, so a release that closes the screen
    // reaches no later control.
    return okButton->onMouseUp(x, y) || cancelButton->onMouseUp(x, y) || fullScreenBox->onMouseUp(x, y);
}

bool ScreenOptions::releaseOnAudioControls(int x, int y, float meterX, float meterY)
{
    return musicBox->onMouseUp(x, y) || soundBox->onMouseUp(x, y) || musicMeter->onMouseUp(meterX, meterY)
        || soundMeter->onMouseUp(meterX, meterY);
}

void ScreenOptions::show()
{
    Screen::show();
    background->show();
    title->show();
    okButton->show();
    cancelButton->show();
}

void ScreenOptions::hide()
{
    Screen::hide();
    background->hide();
    title->hide();
    okButton->hide();
    cancelButton->hide();
}
