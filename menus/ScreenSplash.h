#pragma once

#include "engine/ui/ButtonGroup.h"
#include "engine/ui/LightBars.h"
#include "engine/ui/SignalButton.h"
#include "engine/ui/StarBursts.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class Label;
class MusicStream;
class ScreenNewProfile;
class ScreenProfiles;
class ScreenStyles;
class Star;

// The main menu: the splash picture with its four lamp buttons (play, liner
// notes, high scores, quit), the change-profile button, a welcome line,
// light bars, twinkling stars and now and then a burst of stars, and the
// title music of the profile's style. It runs the profile workflow over
// itself: the profile list, the name entry and the music-style choice,
// which take the mouse while they are open. Without a profile the list (or,
// with no profiles at all, the name entry) is always open.
class ScreenSplash : public Screen {
public:
    ScreenSplash(Roles<MenuFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenSplash() override;

    // The open dialog first, then the name entry, the style screen and the
    // profile list (the topmost that is open takes it all); otherwise the
    // menu's buttons.
    bool onMouseDown() override;
    void onMouseUp() override;
    // The open dialog, the name entry or the style screen take the keys
    // when open; otherwise space plays as Play does and, with the developer
    // keys, Q quits.
    int onKey(int code) override;
    void update(float milliseconds) override;
    void show() override;
    void hide() override;
    void setPosition(float x, float y) override;

    // The title music fades away (nothing when none plays).
    void fadeOutTitleMusic();
    void updateWelcome();
    // Without a listed profile the menu's buttons go, and the profile list
    // opens to pick one (or the name entry, when there is none to pick).
    void requireProfile();
    // The music of the profile's style from its start; none without a style.
    void playTitleMusic();

    // The profile screens' buttons.
    void openProfiles();
    void openNewProfile();
    void onProfilesOk();
    void closeProfiles();
    void onDeleteProfile();
    void onConfirmDelete();
    void onCancelDelete();
    void onNewProfileOk();
    void closeNewProfile();
    void onStyleChosen();

    // The profile screens while they are open; null otherwise.
    ScreenProfiles* getProfiles() const { return profiles.get(); }
    ScreenNewProfile* getNewProfile() const { return newProfile.get(); }
    ScreenStyles* getStyles() const { return styles.get(); }
    MusicStream* getTitleMusic() const { return titleMusic; }

private:
    // Play, and the space bar: a game for the current profile while it is
    // listed.
    void play();
    void addMenuButton(const std::string& captionKey, std::function<void()> callback);
    void addStars();
    void showMenuButtons();
    void openMessage(const std::string& text, int z);
    // The name as the profile list shows it, cut when it is long.
    std::string shownName(const std::string& name) const;
    // A profile screen goes at once from view, and after the pass from memory.
    template <class Child>
    void close(std::unique_ptr<Child>& child);

    MenuFlow& menuFlow;
    std::unique_ptr<ScreenProfiles> profiles;
    std::unique_ptr<ScreenNewProfile> newProfile;
    std::unique_ptr<ScreenStyles> styles;
    ButtonGroup mainMenuButtons;
    std::unique_ptr<Label> welcome;
    // The dialogs' and the profile list's font.
    BitmapFont* listFont;
    SignalButton changeProfileButton;
    MusicStream* titleMusic = nullptr;
    LightBars lightBars;
    std::vector<std::unique_ptr<Star>> stars;
    StarBursts bursts{timers};
    float starBurstClock = 0;
};
