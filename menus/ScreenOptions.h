#pragma once

#include "shell/Roles.h"
#include "shell/Screen.h"

#include <memory>

class CheckBox;
class SignalButton;
class VolumeMeter;

// Full screen or windowed, music and sound effects on or off, and their
// volumes. Opened over the in-game menu. The audio changes are heard at
// once; OK keeps them in the profile and applies the window mode, cancel
// puts back the audio settings the screen found. A switch of the window
// mode made while it is open (Alt+Enter) shows in its box at once.
class ScreenOptions : public Screen {
public:
    ScreenOptions(Roles<MenuFlow, PlayerSettings> roles, Engine* engine, PlayerState* player);
    ~ScreenOptions() override;

    void onMouseMove(int x, int y) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    void show() override;
    void hide() override;
    // The full-screen box follows a switch made while the screen is open.
    void windowModeChanged() override;

    void onOk();
    void onCancel();

private:
    // The settings in force when the screen opened, for cancel.
    struct AudioSettings {
        bool musicMuted;
        bool soundsMuted;
        int musicVolume;
        int soundVolume;
    };

    void layOut();
    void showSettings();
    void showWindowMode();
    // The boxes and meters, made heard.
    void applyAudio();
    // The first of the buttons and boxes that takes the release.
    bool releaseOnButtons(int x, int y);
    bool releaseOnAudioControls(int x, int y, float meterX, float meterY);

    MenuFlow& menuFlow;
    PlayerSettings& settings;
    Sprite* background = nullptr;
    Sprite* title = nullptr;
    std::unique_ptr<SignalButton> okButton;
    std::unique_ptr<SignalButton> cancelButton;
    std::unique_ptr<CheckBox> fullScreenBox;
    std::unique_ptr<CheckBox> musicBox;
    std::unique_ptr<CheckBox> soundBox;
    std::unique_ptr<VolumeMeter> musicMeter;
    std::unique_ptr<VolumeMeter> soundMeter;
    AudioSettings noted;
};
