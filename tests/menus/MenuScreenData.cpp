/*
 * Supplies the options and high-score screens' test data: property values that the header's
 * constants mirror, and placeholder pictures in flat colours. properties lays any overrides over
 * these defaults. write adds an asset entry for each picture, writes the picture's file and the
 * score font into the workspace, and hands the list to the harness. If a value changes here, the
 * matching header constant must change too.
 */
#include "menus/MenuScreenData.h"

#include "support/TestFiles.h"

#include <sstream>
#include <vector>

namespace menuData {

namespace {

struct Picture {
    const char* key;
    const char* file;
    int width;
    int height;
    std::uint32_t colour;
};

// Button pictures hold three looks, so button_ok_short at 240 wide gives 80-pixel looks, and the
// LED at 60 wide gives 20-pixel looks.
const std::vector<Picture> pictures = {
    {"optionsBackground", "optionsbackground.tga", 400, 460, 0xFF402818},
    {"title_options", "title_options.tga", 120, 30, 0xFFE0C080},
    {"button_ok_short", "button_ok_short.tga", 240, 30, 0xFF208020},
    {"button_cancel_short", "button_cancel_short.tga", 240, 30, 0xFF802020},
    {"button_mainMenu_LED", "button_mainmenu_led.tga", 60, 20, 0xFFFFC000},
    {"title_fullscreen", "title_fullscreen.tga", 80, 16, 0xFFC0C0FF},
    {"title_music", "title_music.tga", 80, 16, 0xFFC0FFC0},
    {"title_sound", "title_sound.tga", 80, 16, 0xFFFFC0C0},
    {"volumeMeter_background", "volumemeter_background.tga", 220, 20, 0xFF303030},
    {"volumeMeter_ledGreen", "volumemeter_ledgreen.tga", 10, 10, 0xFF00FF00},
    {"volumeMeter_ledYellow", "volumemeter_ledyellow.tga", 10, 10, 0xFFFFFF00},
    {"volumeMeter_ledRed", "volumemeter_ledred.tga", 10, 10, 0xFFFF0000},
    {"volumeMeter_ledBlack", "volumemeter_ledblack.tga", 10, 10, 0xFF000000},
    {"highScoresBackground", "highscoresbackground.tga", 1024, 768, 0xFF182838},
    {"button_mainMenu_mainMenu", "button_mainmenu_mainmenu.tga", 300, 20, 0xFF8080FF},
    {"button_mainMenu_playAgain", "button_mainmenu_playagain.tga", 300, 20, 0xFF80FF80},
};

}

// Each override replaces the default of the same name, or is added if there is no such default.
ApplicationHarness::Entries properties(const ApplicationHarness::Entries& over)
{
    // The header's points follow from these values: the OK button sits at 200 + 40 = 240 across
    // and 100 + 300 = 400 down, so (okX 260, buttonsY 410) lies inside its 80-wide look; Cancel
    // sits 150 further right at 390; and the meters' LEDs start at 200 + 100 + 8 = 308.
    ApplicationHarness::Entries all = {
        {"z_optionsBackground", std::to_string(optionsZ)},
        {"inGameMenuBackground_x", std::to_string(optionsLeft)},
        {"inGameMenuBackground_y", std::to_string(optionsTop)},
        {"inGameMenuTitle_offset_x", "20"},
        {"inGameMenuTitle_offset_y", "14"},
        {"optionsButtons_offset_x", "40"},
        {"optionsButtons_offset_y", "300"},
        {"optionsButtons_spacing", "150"},
        {"optionsCheckBoxOffset_x", "40"},
        {"optionsFullscreenOffset_y", "60"},
        {"optionsMusicOffset_y", "120"},
        {"optionsSoundOffset_y", "200"},
        {"optionsVolumeOffset_x", "100"},
        {"optionsMusicVolumeOffset_y", "150"},
        {"optionsSoundVolumeOffset_y", "230"},
        {"checkboxLabelOffset_x", "30"},
        {"checkboxLabelOffset_y", "2"},
        {"checkboxVolumeLabelOffset_y", "4"},
        {"volumeMeter_ledOffset_x", "8"},
        {"volumeMeter_ledOffset_y", "5"},
        {"z_highScores", std::to_string(highScoresZ)},
        {"highScorePlaceLabel_x", "100"},
        {"highScoreNameLabel_x", "150"},
        {"highScoreNameLabel_y", "200"},
        {"highScoreNameLabel_spacing_y", "40"},
        {"highScoreScoreLabel_x", "300"},
        {"highScoreScoreLabel_width", "200"},
        {"highScoreStats_x", "700"},
        {"highScoreStats_width", "170"},
        {"highScoreStats_y", "200"},
        {"button_mainMenu_x", "100"},
        {"button_mainMenu_y", "650"},
        {"button_playAgain_x", "560"},
        {"button_playAgain_y", "650"},
    };
    for (const auto& [name, value] : over)
        all[name] = value;
    return all;
}

void write(ApplicationHarness& harness)
{
    std::ostringstream assets;
    for (const Picture& picture : pictures) {
        // Paths in the list use backslashes, and the images are marked as not preloaded.
        assets << "  <asset name=\"" << picture.key << "\" value=\"data\\images\\" << picture.file
               << "\" type=\"image\" preload=\"false\"/>\n";
        writeImage(harness.workspace(), std::string("data/images/") + picture.file, picture.width, picture.height,
            picture.colour);
    }
    // The score font has two entries, a bitmap and a metrics file, and both are written just
    // below.
    assets << "  <asset name=\"font_score_bitmap\" value=\"data\\fonts\\score.tga\" type=\"font\"/>\n"
           << "  <asset name=\"font_score_metrics\" value=\"data\\fonts\\score.dat\" type=\"font\"/>\n";
    FontFixture().write(harness.workspace(), "data/fonts/score.tga", "data/fonts/score.dat");
    // The list is handed over only after every file it names has been written.
    harness.writeAssetList(assets.str());
}

}
