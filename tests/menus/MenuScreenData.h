#pragma once

#include "support/ApplicationHarness.h"

#include <string>

// The data of the options and high-score screens beside the harness's
// start-up data: their properties, pictures, captions and the score font,
// laid out so that nothing overlaps. Button pictures hold three looks side
// by side.
namespace menuData {

// Options: the background's corner and z.
constexpr int optionsLeft = 200;
constexpr int optionsTop = 100;
constexpr int optionsZ = 7100;
// A point inside each control's normal look.
constexpr int okX = 260;
constexpr int cancelX = 410;
constexpr int buttonsY = 410;
constexpr int boxX = 250;
constexpr int fullScreenBoxY = 170;
constexpr int musicBoxY = 230;
constexpr int soundBoxY = 310;
constexpr int musicMeterY = 260;
constexpr int soundMeterY = 340;
// The middle of LED i of either meter (LEDs 10 pixels wide from x 308).
constexpr int ledX(int index)
{
    return 313 + 10 * index;
}
constexpr int besideTheLedsX = 302;

// High scores: the rows' columns, the first row and the spacing.
constexpr float placeX = 100;
constexpr float nameX = 150;
constexpr float scoreX = 300;
constexpr float firstRowY = 200;
constexpr float rowSpacing = 40;
constexpr float statsX = 700;
constexpr float statsY = 200;
constexpr int highScoresZ = 10;
// Points inside the two buttons' lamps.
constexpr int mainMenuButtonX = 110;
constexpr int playAgainButtonX = 570;
constexpr int highScoreButtonsY = 660;

// The harness's properties with these screens' own.
ApplicationHarness::Entries properties(const ApplicationHarness::Entries& over = {});
// The asset list with these screens' entries, and their files.
void write(ApplicationHarness& harness);

}
