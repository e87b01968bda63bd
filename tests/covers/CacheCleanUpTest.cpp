/*
 * Tests the cover cache's clean-up rules. AWSClient::isStale judges a cover from its written and
 * current local times, while cleanFolder and cleanGenreFolder delete stale or unlisted covers
 * below the covers root. The fixture backdates files by 72 hours to make them stale, builds links
 * and stray folders in the save folder, and checks with symlink_status, so a link counts as
 * present even when its target is gone. Making a client also cleans the whole cache, so several
 * tests call client() only to trigger that pass.
 */
#include "covers/CoversTesting.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// A local time with its day of the week filled in.
std::tm at(int year, int month, int day, int hour, int minute)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    // With -1, mktime looks up daylight saving for the date itself, so summer times are not
    // shifted by an hour.
    time.tm_isdst = -1;
    // The result is ignored; only the fields mktime normalizes and fills in, tm_wday among them,
    // are wanted.
    std::mktime(&time);
    return time;
}

// A written time, a current time, and whether isStale must call the cover stale.
struct DayRuleCase {
    std::string name;
    std::tm written;
    std::tm now;
    bool stale;
};
void PrintTo(const DayRuleCase& dayCase, std::ostream* out) { *out << dayCase.name; }

class CacheDayRuleTest : public ::testing::TestWithParam<DayRuleCase> {};

TEST_P(CacheDayRuleTest, KeepsACoverUntilTheSameMinuteNextDay)
{
    // From the cases: a cover stays fresh until the same clock minute of the next calendar day.
    // For example, written 15 May at 14:30 it is fresh on 16 May at 14:29 and stale at 14:30. A
    // written time after now counts as stale.
    EXPECT_EQ(AWSClient::isStale(GetParam().written, GetParam().now), GetParam().stale);
}

// Month and year ends count as plain next days: 28 Feb 2023 10:00 is still fresh on 1 Mar at 9:00,
// while 27 Feb is two days back and stale. A cover from a year earlier is stale, even though its
// day matches the previous day of now's date.
INSTANTIATE_TEST_SUITE_P(Times, CacheDayRuleTest,
    ::testing::Values(
        DayRuleCase{"SameDayLater", at(2024, 5, 15, 14, 30), at(2024, 5, 15, 23, 59), false},
        DayRuleCase{"SameDayEarlierClock", at(2024, 5, 15, 14, 30), at(2024, 5, 15, 1, 0), false},
        DayRuleCase{"YesterdayBeforeTheMinute", at(2024, 5, 15, 14, 30), at(2024, 5, 16, 14, 29), false},
        DayRuleCase{"YesterdayAtTheMinute", at(2024, 5, 15, 14, 30), at(2024, 5, 16, 14, 30), true},
        DayRuleCase{"YesterdayAfterTheMinute", at(2024, 5, 15, 14, 30), at(2024, 5, 16, 20, 0), true},
        DayRuleCase{"TwoDaysLater", at(2024, 5, 15, 14, 30), at(2024, 5, 17, 0, 0), true},
        DayRuleCase{"SaturdayToSunday", at(2024, 5, 18, 10, 0), at(2024, 5, 19, 9, 0), false},
        DayRuleCase{"LastDayOfAMonth", at(2024, 4, 30, 10, 0), at(2024, 5, 1, 9, 0), false},
        DayRuleCase{"LastDayOfAMonthAtTheMinute", at(2024, 4, 30, 10, 0), at(2024, 5, 1, 10, 0), true},
        DayRuleCase{"TwentySeventhToTheFirst", at(2023, 2, 27, 10, 0), at(2023, 3, 1, 9, 0), true},
        DayRuleCase{"EndOfFebruary", at(2023, 2, 28, 10, 0), at(2023, 3, 1, 9, 0), false},
        DayRuleCase{"YearEnd", at(2023, 12, 31, 23, 0), at(2024, 1, 1, 22, 0), false},
        DayRuleCase{"YearEndAtTheMinute", at(2023, 12, 31, 23, 0), at(2024, 1, 1, 23, 0), true},
        DayRuleCase{"SameDateAYearEarlier", at(2023, 5, 15, 14, 30), at(2024, 5, 16, 9, 0), true},
        DayRuleCase{"AWeekLater", at(2024, 5, 15, 14, 30), at(2024, 5, 22, 9, 0), true},
        DayRuleCase{"FutureDate", at(2024, 5, 16, 14, 30), at(2024, 5, 15, 9, 0), true}),
    CaseName());

class CacheCleanUpTest : public CoversTest {
protected:
    static bool saved(const std::string& relativePath)
    {
        // symlink_status does not follow links, so a link whose target is missing still counts as
        // saved.
        return std::filesystem::exists(std::filesystem::symlink_status(saveFolder() / relativePath));
    }

    static void writeOld(const std::string& relativePath)
    {
        writeSaved(relativePath);
        // 72 hours is past the one-day rule, so every clean-up pass treats the file as stale.
        ageSaved(relativePath, 72h);
    }

    // The trailing backslash must still name the covers root itself. With nullptr as the second
    // argument, deletion here goes by age alone.
    void cleanRoot() { client().cleanFolder(saveFolder().string() + "/covers\\", nullptr); }

    // 'B0-2' keeps a hyphen, which cover names turn into a blank, so it must still match 'B0 2' on
    // disk.
    const std::vector<std::string> rockList = {"B0001", "B0-2"};
};

TEST_F(CacheCleanUpTest, DeletesStaleCoversAtEveryDepth)
{
    writeOld("covers/static/rock/A - B - B1.jpg");
    writeOld("covers/rare/jazz/sub/A - B - B2.jpg");
    writeSaved("covers/static/rock/A - B - B3.jpg");
    cleanRoot();
    EXPECT_FALSE(saved("covers/static/rock/A - B - B1.jpg"));
    EXPECT_FALSE(saved("covers/rare/jazz/sub/A - B - B2.jpg"));
    EXPECT_TRUE(saved("covers/static/rock/A - B - B3.jpg"));
    // Only files are deleted; folders emptied of covers are left in place.
    EXPECT_TRUE(saved("covers/rare/jazz/sub")) << "folders stay";
}

TEST_F(CacheCleanUpTest, KeepsWhatIsNoCover)
{
    writeOld("covers/static/rock/notes.txt");
    writeOld("covers/static/rock/cover.JPG");
    // Files not ending in lower-case .jpg survive even when old, here a .txt and an upper-case
    // .JPG.
    cleanRoot();
    EXPECT_TRUE(saved("covers/static/rock/notes.txt"));
    EXPECT_TRUE(saved("covers/static/rock/cover.JPG"));
}

TEST_F(CacheCleanUpTest, NeverEntersVersionControlFoldersButEntersOthers)
{
    writeOld("covers/static/.svn/A - B - B1.jpg");
    writeOld("covers/static/.cvs/A - B - B1.jpg");
    writeOld("covers/static/CVS/A - B - B1.jpg");
    // The dot-named .svn and .cvs folders are skipped, but the upper-case CVS folder is an
    // ordinary folder and gets cleaned.
    cleanRoot();
    EXPECT_TRUE(saved("covers/static/.svn/A - B - B1.jpg"));
    EXPECT_TRUE(saved("covers/static/.cvs/A - B - B1.jpg"));
    EXPECT_FALSE(saved("covers/static/CVS/A - B - B1.jpg"));
}

TEST_F(CacheCleanUpTest, AGenreListKeepsOnlyTheCoversItNames)
{
    writeSaved("covers/static/rock/" + coverName("B0001"));
    writeSaved("covers/static/rock/Jay Z - Blue print - B0 2.jpg");
    writeSaved("covers/static/rock/" + coverName("B0003"));
    writeSaved("covers/static/rock/no pattern.jpg");
    writeSaved("covers/static/rock/older/" + coverName("B0004"));
    // Even fresh files go unless the list names their ASIN. A name with no ASIN goes too, and
    // subfolders of the genre folder are not entered.
    client().cleanGenreFolder("rock", rockList);
    EXPECT_TRUE(saved("covers/static/rock/" + coverName("B0001")));
    EXPECT_TRUE(saved("covers/static/rock/Jay Z - Blue print - B0 2.jpg")) << "listed as B0-2";
    EXPECT_FALSE(saved("covers/static/rock/" + coverName("B0003")));
    EXPECT_FALSE(saved("covers/static/rock/no pattern.jpg"));
    EXPECT_TRUE(saved("covers/static/rock/older/" + coverName("B0004"))) << "the list stays in its folder";
}

TEST_F(CacheCleanUpTest, NeverFollowsOrDeletesLinks)
{
    writeOld("outside/A - B - B1.jpg");
    writeOld("outside/folder/A - B - B2.jpg");
    std::filesystem::create_directories(saveFolder() / "covers/static/rock");
    std::filesystem::create_directory_symlink(saveFolder() / "outside/folder", saveFolder() / "covers/static/linked");
    std::filesystem::create_symlink(
        saveFolder() / "outside/A - B - B1.jpg", saveFolder() / "covers/static/rock/A - B - B1.jpg");
    // Neither call may enter a folder link or remove a file link.
    cleanRoot();
    client().cleanGenreFolder("rock", {});
    EXPECT_TRUE(saved("outside/A - B - B1.jpg"));
    EXPECT_TRUE(saved("outside/folder/A - B - B2.jpg"));
    EXPECT_TRUE(saved("covers/static/rock/A - B - B1.jpg"));
    EXPECT_TRUE(saved("covers/static/linked"));
}

// Refused and logged; the game goes on.
TEST_F(CacheCleanUpTest, LeavesFoldersOutsideTheCoverCacheAlone)
{
    // Made first, so its own start-up clean-up runs before the old files below exist.
    client();
    writeOld("profiles.jpg");
    writeOld("other/A - B - B1.jpg");
    writeOld("covers/static/rock/A - B - B1.jpg");
    // Each path either resolves to the save folder or above once '..' and backslashes are
    // normalized, or is a sibling that merely starts with 'covers'. Each is refused with a log
    // line naming it.
    for (const std::string folder : {"", "covers/..", "covers\\static\\..\\..\\", "other/", "coversX/"}) {
        const std::string path = saveFolder().string() + "/" + folder;
        EXPECT_NO_THROW(client().cleanFolder(path, nullptr));
        EXPECT_TRUE(logged("Not cleaning " + path + ": it is not inside the cover cache")) << folder;
    }
    // The file-system root is refused without a throw as well.
    EXPECT_NO_THROW(client().cleanFolder("/", nullptr));
    EXPECT_TRUE(saved("profiles.jpg"));
    EXPECT_TRUE(saved("other/A - B - B1.jpg"));
    EXPECT_TRUE(saved("covers/static/rock/A - B - B1.jpg"));
}

// A player who keeps his covers on another disk links the covers folder
// there: that folder is the cache, cleaned when the client is made at
// start-up like any other; links inside it are still never followed.
TEST_F(CacheCleanUpTest, ACoverRootThePlayerLinkedIsCleanedButNoLinkInsideIt)
{
    writeOld("elsewhere/static/rock/A - B - B1.jpg");
    writeSaved("elsewhere/static/rock/A - B - B2.jpg");
    writeOld("outside/A - B - B3.jpg");
    // This link leads out of the linked cache and must not be followed.
    std::filesystem::create_directory_symlink(saveFolder() / "outside", saveFolder() / "elsewhere/static/jazz");
    std::filesystem::create_directory_symlink(saveFolder() / "elsewhere", saveFolder() / "covers");
    // Construction cleans through the covers link: the old B1 goes and the fresh B2 stays.
    EXPECT_NO_THROW(client());
    EXPECT_FALSE(saved("elsewhere/static/rock/A - B - B1.jpg"));
    EXPECT_TRUE(saved("elsewhere/static/rock/A - B - B2.jpg"));
    EXPECT_TRUE(saved("outside/A - B - B3.jpg"));
    client().cleanGenreFolder("rock", {});
    EXPECT_FALSE(saved("elsewhere/static/rock/A - B - B2.jpg")) << "no longer listed";
    // The jazz genre folder is itself a link, so it is refused with a log line rather than a
    // throw.
    EXPECT_NO_THROW(client().cleanGenreFolder("jazz", {}));
    EXPECT_TRUE(saved("outside/A - B - B3.jpg"));
    EXPECT_TRUE(logged("Not cleaning "));
}

TEST_F(CacheCleanUpTest, AMissingFolderIsNoError)
{
    EXPECT_NO_THROW(cleanRoot());
    EXPECT_NO_THROW(client().cleanGenreFolder("jazz", rockList));
    // An absent folder is no error, but '..' as a genre name is refused with runtime_error.
    EXPECT_THROW(client().cleanGenreFolder("..", rockList), std::runtime_error);
}

TEST_F(CacheCleanUpTest, TheClientCleansTheWholeCacheWhenItIsMade)
{
    writeOld("covers/static/rock/A - B - B1.jpg");
    writeSaved("covers/static/rock/A - B - B2.jpg");
    client();
    EXPECT_FALSE(saved("covers/static/rock/A - B - B1.jpg"));
    EXPECT_TRUE(saved("covers/static/rock/A - B - B2.jpg"));
}

TEST_F(CacheCleanUpTest, TheOfflineDemoKeepsEveryFile)
{
    // With cheat_offlineDemo set, making the client deletes nothing.
    writeData({{"cheat_offlineDemo", "1"}});
    writeOld("covers/static/rock/A - B - B1.jpg");
    client();
    EXPECT_TRUE(saved("covers/static/rock/A - B - B1.jpg"));
}

// An empty root would be the save folder itself, with the profiles in it.
TEST_F(CacheCleanUpTest, AWrongCacheRootPropertyDeletesNothing)
{
    writeOld("profiles.jpg");
    // Each root is empty or leads back to the save folder or above; construction must neither
    // throw nor delete the profiles file.
    for (const char* root : {"", ".\\", "..\\", "covers\\..\\"}) {
        writeData({{"folder_all_covers", root}});
        EXPECT_NO_THROW(AWSClient{}) << root;
    }
    EXPECT_TRUE(saved("profiles.jpg"));
}

}
