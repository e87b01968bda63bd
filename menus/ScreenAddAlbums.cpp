/*
 * Lets the player type or paste a custom album list ID, tests it with the cover service and, when
 * the list exists, saves it to the player's inventory. OK or Enter submits, Cancel closes the
 * screen through the collection flow, and Paste or the paste key types the clipboard's text. A
 * connection error or an unknown ID keeps the screen open with a message in the feedback label.
 */
#include "menus/ScreenAddAlbums.h"

#include "covers/AWSException.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextBox.h"
#include "platform/Clipboard.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"
#include "state/PlayerState.h"

namespace {

// Key codes as characters: 13 is carriage return and 22 is the control character Ctrl+V produces.
constexpr int enter = 13;
constexpr int paste = 22;
constexpr std::uint32_t textColour = 0xFFFFFFFF;
// The instructions stand this far below their property's line.
constexpr float instructionsDrop = 16;

// Every label here is white and drawn without a drop shadow.
std::unique_ptr<Label> makeLabel(Engine* engine, BitmapFont* font, const std::string& text)
{
    auto label = std::make_unique<Label>(engine, font, textColour);
    label->setText(text);
    label->setDropShadow(false);
    return label;
}

}

ScreenAddAlbums::ScreenAddAlbums(Roles<CollectionFlow, AlbumCovers> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , collectionFlow(roles.get<CollectionFlow>())
    , covers(roles.get<AlbumCovers>())
    , font(engine->addFontByKey("font_default"))
    , textBox(std::make_unique<TextBox>(engine, font))
    , instructions(makeLabel(engine, font, resources().getString("addAlbums_instructions")))
    , feedback(makeLabel(engine, font, resources().getString("addAlbums_typeHere")))
    , okButton(engine, "button_profiles_ok", [this] { submitListId(); })
    , cancelButton(engine, "button_profiles_cancel", [this] { collectionFlow.closeAddAlbums(); })
    , pasteButton(engine, "button_paste", [this] { pasteFromClipboard(); })
    , background(engine->addSpriteByKey("profilesBackground"))
    , title(engine->addSpriteByKey("title_addAlbums"))
{
    textBox->setLettersAndDigitsOnly(true);
    // The box starts with the list ID already saved in the inventory.
    textBox->typeChar(player->getInventory().getCustomListId());
    engine->addControl(&okButton);
    engine->addControl(&cancelButton);
    engine->addControl(&pasteButton);

    // Layers stack upward from z: background, box, buttons, feedback, instructions, then title;
    // with z = 50 the title sits at 55.
    const int z = propertyInt("z_newProfile");
    background->setZ(z);
    textBox->setZ(z + 1);
    okButton.setZ(z + 2);
    cancelButton.setZ(z + 2);
    pasteButton.setZ(z + 2);
    feedback->setZ(z + 3);
    instructions->setZ(z + 4);
    title->setZ(z + 5);
    centreOnScreen(*background);
    coverWhatLiesBelow(z);
}

// Only the controls and sprites registered with the engine are removed here; the labels and box go
// with their owning pointers.
ScreenAddAlbums::~ScreenAddAlbums()
{
    engine->removeControl(&okButton, true);
    engine->removeControl(&cancelButton, true);
    engine->removeControl(&pasteButton, true);
    engine->removeSprite(title);
    engine->removeSprite(background);
}

bool ScreenAddAlbums::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    // The first button that takes the press ends the search.
    return okButton.onMouseDown(mouse.x, mouse.y) || cancelButton.onMouseDown(mouse.x, mouse.y)
        || pasteButton.onMouseDown(mouse.x, mouse.y);
}

void ScreenAddAlbums::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    // The release is offered to OK, then Cancel, then Paste, stopping at the first that takes it.
    if (!okButton.onMouseUp(mouse.x, mouse.y) && !cancelButton.onMouseUp(mouse.x, mouse.y))
        pasteButton.onMouseUp(mouse.x, mouse.y);
}

int ScreenAddAlbums::onKey(int code)
{
    // Enter clicks OK and is not typed into the box.
    if (code == enter) {
        okButton.onClick();
        return 0;
    }
    // After pasting, the key code still goes to the box like any key but Enter.
    if (code == paste)
        pasteFromClipboard();
    textBox->onChar(code);
    textBox->relayout();
    return 0;
}

void ScreenAddAlbums::show()
{
    Screen::show();
    background->show();
    title->show();
    instructions->show();
    feedback->show();
    textBox->show();
    okButton.show();
    cancelButton.show();
    pasteButton.show();
}

void ScreenAddAlbums::hide()
{
    Screen::hide();
    background->hide();
    title->hide();
    instructions->hide();
    feedback->hide();
    textBox->hide();
    okButton.hide();
    cancelButton.hide();
    pasteButton.hide();
}

void ScreenAddAlbums::setPosition(float x, float y)
{
    Screen::setPosition(x, y);
    background->setPosition(x, y);
    // Every position is a property value plus the screen's origin, so moving the screen moves the
    // whole layout.
    const float labelX = propertyIntAsFloat("newProfile_label_x") + x;
    instructions->setPosition(labelX, propertyIntAsFloat("addAlbums_instructions_y") + instructionsDrop + y);
    feedback->setPosition(labelX, propertyIntAsFloat("newProfile_label_y") + y);
    const float boxY = propertyIntAsFloat("newProfile_textBox_y") + y;
    textBox->setPosition(propertyIntAsFloat("newProfile_textBox_x") + x, boxY);
    okButton.setPosition(propertyFloat("profiles_button_ok_x") + x, propertyFloat("profiles_button_ok_y") + y);
    cancelButton.setPosition(propertyFloat("profiles_button_cancel_x") + x,
        propertyFloat("profiles_button_cancel_y") + y);
    // The paste button shares the text box's row.
    pasteButton.setPosition(propertyIntAsFloat("addAlbums_paste_x") + x, boxY);
    title->setPosition(propertyIntAsFloat("title_x") + x, propertyIntAsFloat("title_y") + y);
}

// The service's answer is awaited in this frame: the text shows at once.
void ScreenAddAlbums::submitListId()
{
    feedback->setText("Testing...");
    // Rendering now shows "Testing..." before the blocking test below.
    engine->render();
    bool listExists = false;
    try {
        listExists = covers.testCustomListId(textBox->getText());
    } catch (const AWSException& error) {
        mainLog().writeString(std::string("Custom list ID not tested: ") + error.what());
        feedback->setText(resources().getString("addAlbums_connectionError"));
        return;
    }
    if (listExists)
        acceptListId();
    else
        feedback->setText(resources().getString("addAlbums_invalidID"));
}

void ScreenAddAlbums::acceptListId()
{
    // The ID is saved before the screen closes, so the collection sees it.
    player->getInventory().setCustomListId(textBox->getText());
    player->saveInventory();
    if (Guide* guide = application->getPindle()) {
        // Clearing the guide's queue makes the albums-added line the next thing said.
        guide->clearQueue();
        guide->say(resources().getString("pindle_albumsAdded"), false, true);
    }
    collectionFlow.closeAddAlbums();
}

void ScreenAddAlbums::pasteFromClipboard()
{
    // With no text on the clipboard nothing is typed.
    if (const std::optional<std::string> text = platform::Clipboard::text())
        textBox->typeChar(*text);
}

const std::string& ScreenAddAlbums::getListId() const
{
    return textBox->getText();
}

std::string ScreenAddAlbums::getFeedback() const
{
    return feedback->getText();
}
