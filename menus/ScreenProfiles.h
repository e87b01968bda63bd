#pragma once

#include "engine/ui/Listbox.h"
#include "engine/ui/SignalButton.h"
#include "shell/Screen.h"

#include <string>

class ScreenSplash;

// The list of the players' profiles, opened by the main menu over itself:
// new, delete, OK and cancel, each answered by the main menu. The current
// profile is selected when the list opens; without a listed current profile
// there is no cancel.
class ScreenProfiles : public Screen {
public:
    ScreenProfiles(ScreenHost* application, Engine* engine, PlayerState* player, ScreenSplash* mainMenu);
    ~ScreenProfiles() override;

    // Empty when nothing is selected.
    std::string selectedName() const;
    // Appended and selected.
    void addName(const std::string& name);
    // The first item of that name goes; when it is the current profile,
    // cancel goes too: the player then picks a profile or makes one.
    void removeName(const std::string& name);
    void disableButtons();
    void enableButtons();

    bool onMouseDown() override;
    void onMouseUp() override;
    void show() override;
    void hide() override;
    void setPosition(float x, float y) override;

    Listbox& getList() { return list; }

private:
    Sprite* background;
    Sprite* title;
    Listbox list;
    SignalButton newButton;
    SignalButton deleteButton;
    SignalButton okButton;
    SignalButton cancelButton;
};
