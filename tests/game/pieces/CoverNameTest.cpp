/*
 * Checks how Cover splits a cover file name into artist, album and third field, and how often a
 * failed album parse is logged. Each case gives a path and the three parts expected. It also gives
 * the number of "Unable to parse album name for <path>" lines expected in the main log. SetUp
 * writes data with logging on, creates the save folder and resets the debug logs before turning
 * the main log on. This way every case starts with an empty log.
 */
#include "engine/DebugLog.h"
#include "engine/Utilities.h"
#include "game/pieces/Cover.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One case: a display name, the path to parse and the expected results.
struct NameCase {
    const char* name;
    std::string path;
    std::string artist;
    std::string album;
    std::string thirdField;
    // How often "Unable to parse album name for <path>" is logged.
    int albumFailures;
};

// Prints just the case name in test output, instead of the whole struct.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

// The main log is on, in a save folder that exists.
class CoverNameTest : public ::testing::TestWithParam<NameCase> {
protected:
    void SetUp() override
    {
        files.writeMinimalData({{"enable_logging", "1"}});
        std::filesystem::create_directories(getSaveFolder());
        // Earlier logs are dropped first, so counts from one case do not carry into the next.
        destroyDebugLogs();
        enableFlag(mainLog());
    }

    void TearDown() override { destroyDebugLogs(); }

    int logged(const std::string& line) const
    {
        std::ifstream log(getSaveFolder() + "log.txt");
        int count = 0;
        for (std::string entry; std::getline(log, entry);)
            count += entry.substr(entry.find(": ") + 2) == line;
        return count;
    }

    TempWorkspace files;
};

TEST_P(CoverNameTest, SplitsTheFileNameIntoArtistAlbumAndThirdField)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(Cover::parseArtist(c.path), c.artist);
    EXPECT_EQ(Cover::parseAlbum(c.path), c.album);
    EXPECT_EQ(Cover::parseThirdField(c.path), c.thirdField);
    // The count shows that a failure is logged once for each parse that cannot find its part of
    // the name.
    EXPECT_EQ(logged("Unable to parse album name for " + c.path), c.albumFailures);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoverNameTest,
    ::testing::Values(
        NameCase{"Plain", "covers\\static\\rock\\Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA.jpg",
            "Burnt Crowbars", "Backstage Heartache", "B0ZPJ1YLTA", 0},
        NameCase{"NoFolder", "Kasimir Voss - White Label Test Pressing - B08ZF1WVDR.jpg", "Kasimir Voss",
            "White Label Test Pressing", "B08ZF1WVDR", 0},
        NameCase{"DotsInTheAlbum", "offlineDemo/covers\\static\\country\\Hollis Wrenfield - Porch Recordings, Vol. 1 - "
                                   "B0124EEVNQ.jpg",
            "Hollis Wrenfield", "Porch Recordings, Vol. 1", "B0124EEVNQ", 0},
        NameCase{"HyphensInTheHomeFolder", "/home/jean-luc/.local/share/Vintra/covers\\static\\jazz\\Ignatius Holloway "
                                           "- After Hours at the Blue Owl - B001SK59WY.jpg",
            "Ignatius Holloway", "After Hours at the Blue Owl", "B001SK59WY", 0},
        NameCase{"HyphensInAWindowsFolder", "C:\\Users\\jean-luc\\AppData\\Vintra\\covers\\static\\rock\\A - B - C.jpg",
            "A", "B", "C", 0},
        NameCase{"MoreHyphensStayInTheThirdField", "Artist - Album - Part One - B000.jpg", "Artist", "Album",
            "Part One - B000", 0},
        NameCase{"WindowsLatinLetters", "covers\\static\\rock\\Mot\xF6rbrau - \xC9t\xE9 Sauvage - B0NONASCII.jpg",
            "Mot\xF6rbrau", "\xC9t\xE9 Sauvage", "B0NONASCII", 0},
        NameCase{"NoExtension", "Artist - Album - B000", "Artist", "Album", "B000", 0},
        NameCase{"OneHyphen", "covers\\static\\custom\\Artist - Album.jpg", "Artist", "Album.jpg", "Unknown Album", 1},
        NameCase{"NoHyphen", "covers\\static\\custom\\mycover.jpg", "mycover.jpg", "Unknown Album", "Unknown Album",
            2},
        NameCase{"HyphenAtTheEnd", "Artist -", "Artist", "Unknown Album", "Unknown Album", 2},
        NameCase{"EmptyPath", "", "", "Unknown Album", "Unknown Album", 2}),
    CaseName());

}
