/*
 * Shared fixture for the dialog, list box and text box tests. dialogLayout builds harness options
 * that name every picture and font and the layout properties. DialogTest writes those pictures and
 * a font into the harness workspace before each test, and MouseHandOver routes the harness's mouse
 * buttons to one control. Tests construct their control after DialogTest::SetUp has written the
 * files, drive it with click and drag, and read what was drawn through entry.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/HandlesMouse.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The layout of the dialog box, list box and text box tests, with these
// properties changed.
inline EngineHarness::Options dialogLayout(const TempWorkspace::Entries& changes = {})
{
    EngineHarness::Options options;
    options.assets = {{"dialogBackground", "data/images/dialog.tga"},
        {"button_messageBox_ok", "data/images/ok.tga"}, {"button_yesNoBox_yes", "data/images/yes.tga"},
        {"button_yesNoBox_no", "data/images/no.tga"}, {"inGameMenuBackground", "data/images/menu.tga"},
        {"button_ok_short", "data/images/okshort.tga"}, {"button_cancel_short", "data/images/cancelshort.tga"},
        {"title_confirm", "data/images/confirm.tga"}, {"listboxBackground", "data/images/list.tga"},
        {"listboxHighlight", "data/images/highlight.tga"}, {"button_listbox_up", "data/images/up.tga"},
        {"button_listbox_down", "data/images/down.tga"}, {"font_default_bitmap", "data/fonts/default.tga"},
        {"font_default_metrics", "data/fonts/default.dat"}};
    options.properties = {{"dialogBox_padding", "20"}, {"newProfile_label_x", "30"},
        {"newProfile_label_y", "40"}, {"profiles_button_ok_x", "50"}, {"profiles_button_ok_y", "150"},
        {"profiles_button_cancel_x", "250"}, {"profiles_button_cancel_y", "150"}, {"z_dialogBox", "2040"},
        {"z_inGameMenuBackground", "7000"}, {"inGameMenuBackground_x", "292"},
        {"inGameMenuBackground_y", "144"}, {"optionsButtons_offset_x", "84"},
        {"mainMenuConfirmTextOffset_y", "128"}, {"mainMenuConfirmButtons_offset_y", "394"},
        {"optionsButtons_spacing", "152"}, {"inGameMenuTitle_offset_x", "20"},
        {"inGameMenuTitle_offset_y", "14"}, {"listboxSpacing", "30"}, {"listboxTextOffset_x", "12"}, {"listboxTextOffset_y", "11"},
        {"textBoxTextOffset_y", "11"}};
    // The changes are applied after the defaults, so a change with an existing name replaces that
    // property, such as profiles_button_cancel_x 60 in place of 250; a new name adds a property.
    for (const auto& [name, value] : changes)
        options.properties[name] = value;
    return options;
}

// The pictures, font and layout of the dialog boxes, list box and text box
// on a real engine of 1024 by 768. Buttons hold three looks side by side.
class DialogTest : public ::testing::Test {
protected:
    // Derived fixtures pass a changed dialogLayout here, because the harness is built from these
    // options before SetUp runs.
    explicit DialogTest(const EngineHarness::Options& options = dialogLayout())
        : harness(options)
    {
    }

    void SetUp() override
    {
        const TempWorkspace& files = harness.workspace();
        writeImage(files, "data/images/dialog.tga", 400, 200, 0xFF303060);
        // Button pictures are three looks wide: 180 gives a 60-pixel OK, 150 gives 50-pixel yes
        // and no, and 300 gives 100-pixel short buttons.
        writeImage(files, "data/images/ok.tga", 180, 20, 0xFF20A020);
        writeImage(files, "data/images/yes.tga", 150, 20, 0xFF20A020);
        writeImage(files, "data/images/no.tga", 150, 20, 0xFFA02020);
        writeImage(files, "data/images/menu.tga", 440, 480, 0xFF403020);
        writeImage(files, "data/images/okshort.tga", 300, 40, 0xFF20A020);
        writeImage(files, "data/images/cancelshort.tga", 300, 40, 0xFFA02020);
        writeImage(files, "data/images/confirm.tga", 200, 40, 0xFFE0C040);
        writeImage(files, "data/images/list.tga", 320, 200, 0xFF202020);
        writeImage(files, "data/images/highlight.tga", 320, 30, 0xFF8080FF);
        writeImage(files, "data/images/up.tga", 60, 20, 0xFF606060);
        writeImage(files, "data/images/down.tga", 60, 20, 0xFF606060);
        // Writes both files of the font named by font_default_bitmap and font_default_metrics.
        FontFixture(8).write(files, "data/fonts/default.tga", "data/fonts/default.dat");
    }

    const SceneEntry& entry(const std::string& nameOrText)
    {
        // The scene is copied into the member so the returned reference outlives this call. The
        // next call to entry overwrites it, so callers copy any entry they keep, as the tests do
        // with const SceneEntry values.
        scene = harness.scene();
        const SceneEntry* found = scene.find(nameOrText);
        if (!found)
            throw std::runtime_error(nameOrText + " is not in the scene");
        return *found;
    }

    // A click at (x, y) as the player makes it, one pass for the press and
    // one for the release.
    void click(int x, int y)
    {
        // The move and the press share the first pass; the release comes in the second, still at
        // (x, y).
        harness.moveMouse(x, y);
        harness.pressMouse();
        harness.pass();
        harness.releaseMouse();
        harness.pass();
    }

    // Pressed at one point, released at another.
    void drag(int fromX, int fromY, int toX, int toY)
    {
        harness.moveMouse(fromX, fromY);
        harness.pressMouse();
        harness.pass();
        // The move and the release share one pass, so the release is handled at (toX, toY) while
        // the press was at (fromX, fromY).
        harness.moveMouse(toX, toY);
        harness.releaseMouse();
        harness.pass();
    }

    EngineHarness harness;
    // Declared after harness, so it binds to an engine that already exists.
    Engine& engine = harness.engine();
    // Holds the copy that entry returns references into.
    Scene scene{{}};
};

// What a screen does with the mouse buttons: hands them, at the engine's
// mouse position, to the control under test.
class MouseHandOver : public HandlesMouse {
public:
    using Handler = std::function<bool(float x, float y)>;

    MouseHandOver(EngineHarness& harness, Handler down, Handler up)
        : harness(harness)
        , down(std::move(down))
        , up(std::move(up))
    {
        // The harness now hands its mouse buttons to this object. The destructor clears that, and
        // copying is deleted so no copy can leave the harness with a target that has gone.
        harness.setInputTarget(this);
    }
    ~MouseHandOver() { harness.setInputTarget(nullptr); }
    MouseHandOver(const MouseHandOver&) = delete;
    MouseHandOver& operator=(const MouseHandOver&) = delete;

    // Returns the handler's answer on whether the control took the press; the engine's mouse
    // position is passed as floats.
    bool onMouseDown() override { return down(harness.engine().getMouseX(), harness.engine().getMouseY()); }
    void onMouseUp() override { up(harness.engine().getMouseX(), harness.engine().getMouseY()); }

private:
    EngineHarness& harness;
    Handler down;
    Handler up;
};
