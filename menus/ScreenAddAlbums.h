#pragma once

#include "engine/ui/SignalButton.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

#include <memory>

class BitmapFont;
class Label;
class TextBox;

// Asks for the id of the player's own album list on the web service, opened
// over the inventory screen. The id is typed (letters, digits and spaces)
// or pasted (as it is); OK (also Enter) asks the service whether the list
// exists, and only a list that does is kept in the profile, saved, and
// closes the screen. Cancel closes it and keeps the id there was.
class ScreenAddAlbums : public Screen {
public:
    ScreenAddAlbums(Roles<CollectionFlow, AlbumCovers> roles, Engine* engine, PlayerState* player);
    ~ScreenAddAlbums() override;

    // OK, then cancel, then paste; the first that takes it ends the search.
    bool onMouseDown() override;
    void onMouseUp() override;
    // Enter is OK; Ctrl+V pastes; everything else goes to the text box.
    // Always 0.
    int onKey(int code) override;
    void show() override;
    void hide() override;
    void setPosition(float x, float y) override;

    // OK: "Testing..." while the service is asked (a blocking call), then
    // either the list is kept or the player is told why not.
    void submitListId();
    // The clipboard's text added to the id as it is, up to the box's length.
    void pasteFromClipboard();

    const std::string& getListId() const;
    std::string getFeedback() const;

private:
    void acceptListId();

    CollectionFlow& collectionFlow;
    AlbumCovers& covers;
    BitmapFont* font;
    std::unique_ptr<TextBox> textBox;
    std::unique_ptr<Label> instructions;
    std::unique_ptr<Label> feedback;
    SignalButton okButton;
    SignalButton cancelButton;
    SignalButton pasteButton;
    Sprite* background;
    Sprite* title;
};
