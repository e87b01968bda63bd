/*
 * Tests the naming and folder helpers of the cover cache. coverFileName builds 'artist - title -
 * asin.jpg' with length cuts and character replacement, and asinInFileName and
 * AWSClient::isUnlisted read the ASIN back from such a name. isInsideCoverCache accepts paths only
 * at or below coversRoot after normalizing, and isCoverFolderName accepts a fixed set of genre
 * names.
 */
#include "covers/AWSClient.h"
#include "covers/CoverCache.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string name;
    std::string artist;
    std::string title;
    std::string asin;
    std::string fileName;
};
void PrintTo(const NameCase& nameCase, std::ostream* out) { *out << nameCase.name; }

class CoverFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CoverFileNameTest, IsArtistTitleAndAsin)
{
    EXPECT_EQ(coverFileName(GetParam().artist, GetParam().title, GetParam().asin), GetParam().fileName);
}

// Artist names are cut to 25 characters and titles to 40 before hyphens become blanks, so
// 'a-b-…-o' (29 characters) ends at 'm'. Slashes, backslashes, '?', ':', quotes, '<', '>', '*',
// '|' and control characters each become one blank. Dots and bytes from 0x80 up stay, so '..'
// survives but can no longer form a path.
INSTANTIATE_TEST_SUITE_P(Names, CoverFileNameTest,
    ::testing::Values(
        NameCase{"Plain", "Miles Davis", "Kind of Blue", "B000002ADT", "Miles Davis - Kind of Blue - B000002ADT.jpg"},
        NameCase{"ArtistCutTo25", std::string(30, 'a'), "T", "B1", std::string(25, 'a') + " - T - B1.jpg"},
        NameCase{"TitleOf40Kept", "A", std::string(40, 't'), "B1", "A - " + std::string(40, 't') + " - B1.jpg"},
        NameCase{"TitleCutTo40", "A", std::string(41, 't'), "B1", "A - " + std::string(40, 't') + " - B1.jpg"},
        NameCase{"CutBeforeHyphensBecomeBlanks", "a-b-c-d-e-f-g-h-i-j-k-l-m-n-o", "T", "B1",
            "a b c d e f g h i j k l m - T - B1.jpg"},
        NameCase{"HyphensEverywhere", "Jay-Z", "Blue-print", "B-1", "Jay Z - Blue print - B 1.jpg"},
        NameCase{"ReservedCharacters", "AC/DC", "What?: \"Live\" <*|\\>", "B1", "AC DC - What    Live        - B1.jpg"},
        NameCase{"ParentFolders", "../../..", "../etc/passwd", "..", ".. .. .. - .. etc passwd - ...jpg"},
        NameCase{"ControlCharacters", "A\nB\x01", "T\x7F\t", "B\r1", "A B  - T   - B 1.jpg"},
        NameCase{"EightBitLettersKept", "Bj\xF6rk", "Hom\xE9genic \x80", "B1",
            "Bj\xF6rk - Hom\xE9genic \x80 - B1.jpg"}),
    CaseName());

TEST(CoverFileNameTest, TheAsinIsWrittenAsTheNameHoldsIt)
{
    // Hyphen, colon and slash each read back as a blank, the form coverFileName writes.
    EXPECT_EQ(asinInFileName("B0-0:1/2.jpg"), "B0 0 1 2");
    // A cover's ASIN, read back from its name, is the listed key it came from.
    const std::vector<std::string> keys{"B0-0:1"};
    // isUnlisted compares in that written form, so the listed key 'B0-0:1' matches a file holding
    // 'B0 0 1'.
    EXPECT_FALSE(AWSClient::isUnlisted(coverFileName("Jay-Z", "Blue-print", "B0-0:1"), &keys));
    EXPECT_TRUE(AWSClient::isUnlisted(coverFileName("Jay-Z", "Blue-print", "B0-0:2"), &keys));
    EXPECT_TRUE(AWSClient::isUnlisted("cover.jpg", &keys)) << "a name without an ASIN";
    EXPECT_TRUE(AWSClient::isUnlisted("a - b.jpg", &keys)) << "a name without an ASIN";
}

struct FolderCase {
    std::string name;
    std::string folder;
    bool inside;
};
void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }

class CoverCacheFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    CoverCacheFolderTest() { workspace.writeMinimalData(); }

    TempWorkspace workspace;
};

TEST_P(CoverCacheFolderTest, OnlyTheCoverRootAndBelowCount)
{
    // A leading '/' marks an absolute case; everything else is appended straight to coversRoot().
    const bool absolute = GetParam().folder.rfind('/', 0) == 0;
    const std::string folder = absolute ? GetParam().folder : coversRoot() + GetParam().folder;
    EXPECT_EQ(isInsideCoverCache(folder), GetParam().inside) << folder;
}

// '..' is resolved before the check, so static/../ is the root and counts as inside. ../coversX/
// is outside even though it shares the root's name as a prefix.
INSTANTIATE_TEST_SUITE_P(Folders, CoverCacheFolderTest,
    ::testing::Values(
        FolderCase{"Root", "", true},
        FolderCase{"GenreFolder", "static/rock/", true},
        FolderCase{"Backslashes", "static\\rock\\", true},
        FolderCase{"DoubledSeparators", "static//rock", true},
        FolderCase{"BackToRoot", "static/../", true},
        FolderCase{"SaveFolder", "../", false},
        FolderCase{"SaveFolderWithBackslash", "..\\", false},
        FolderCase{"OutOfGenreFolder", "static/rock/../../../", false},
        FolderCase{"Sibling", "../coversX/", false},
        FolderCase{"Elsewhere", "/tmp/", false},
        FolderCase{"FileSystemRoot", "/", false}),
    CaseName());

TEST(CoverCacheFolderNameTest, AcceptsTheGenresRareAndCustomOnly)
{
    for (const char* name :
        {"rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical", "rare", "custom"})
        EXPECT_TRUE(isCoverFolderName(name)) << name;
    // Names must match exactly: case changes, slashes, '..' and unknown genres are refused.
    for (const char* name : {"", ".", "..", "Rock", "rock/", "../rock", "nogenre", "static"})
        EXPECT_FALSE(isCoverFolderName(name)) << name;
}

}
