/*
 * Tests AWSClient::downloadCover against the fake album service. A picture is fetched into the
 * scratch file temp/largeImage.jpg, checked to be a whole JPEG, shrunk to 115 by 115 and stored
 * under covers/static/<genre>/ or covers/rare/<genre>/ by its cover name. A cached cover that
 * loads is reused without a request, while a damaged one is removed, logged and fetched again.
 * Every refusal is a runtime_error that leaves nothing under covers/; time-out limits are
 * shortened only for the cases that wait on them.
 */
#include "covers/CoverCache.h"
#include "covers/CoversTesting.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "support/CaseName.h"
#include "support/JpegFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <cstdlib>

namespace {

using Picture = AlbumService::Picture;

class CoverDownloadTest : public CoversTest {
protected:
    void download(const std::string& asin, const std::string& genre = "rock", bool rare = false)
    {
        // Artist and title are built from the ASIN, so each album gets its own cover name.
        client().downloadCover(service.pictureUrl(asin), "Artist " + asin, "Title " + asin, genre, asin, rare);
    }

    static std::string readSaved(const std::string& relativePath)
    {
        // A missing file yields an empty string rather than an error, since the iterator starts at
        // end of stream.
        std::ifstream file(saveFolder() / relativePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(CoverDownloadTest, StoresTheCoverShrunkUnderItsGenre)
{
    album("B0001");
    download("B0001");
    const std::string cover = "covers/static/rock/" + coverName("B0001");
    // Exactly the cover and the scratch file exist afterwards; no part file remains.
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{cover, "temp/largeImage.jpg"}));
    const auto picture = platform::Image::load((saveFolder() / cover).string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 115);
    EXPECT_EQ(picture->height(), 115);
    const AlbumService::Request request = service.requests().back();
    EXPECT_EQ(request.line, "GET /pictures/B0001.jpg HTTP/1.1");
    // The picture must be fetched by a plain GET of its path with this user agent.
    EXPECT_EQ(request.userAgent, "InetURL/1.0");
    // Fetching the picture again gives the bytes the scratch file must hold unchanged.
    EXPECT_EQ(readSaved("temp/largeImage.jpg"), platform::httpGet(service.pictureUrl("B0001")).body)
        << "the scratch file holds the picture as fetched";
}

TEST_F(CoverDownloadTest, ARareCoverGoesUnderRare)
{
    album("B0001");
    download("B0001", "jazz", true);
    EXPECT_EQ(savedFiles(),
        (std::vector<std::string>{"covers/rare/jazz/" + coverName("B0001"), "temp/largeImage.jpg"}));
}

TEST_F(CoverDownloadTest, ACachedCoverIsNeverFetchedAgain)
{
    album("B0001");
    album("B0002");
    // Downloading B0002 first leaves known bytes in the scratch file, so any later scratch write
    // would show.
    download("B0002");
    const std::string scratch = readSaved("temp/largeImage.jpg");
    const std::string cached = jpegImage(115, 115, 0x406080);
    writeSaved("covers/static/rock/" + coverName("B0001"), cached);
    const std::size_t requestsBefore = service.requests().size();
    download("B0001");
    EXPECT_EQ(service.requests().size(), requestsBefore);
    EXPECT_EQ(readSaved("covers/static/rock/" + coverName("B0001")), cached);
    EXPECT_EQ(readSaved("temp/largeImage.jpg"), scratch) << "the scratch file is untouched";
}

struct DamagedCoverCase {
    std::string name;
    std::string bytes;
};
void PrintTo(const DamagedCoverCase& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedCachedCoverTest : public CoverDownloadTest, public ::testing::WithParamInterface<DamagedCoverCase> {};

// The cache is read back as a download is read: what would be dealt with a
// grey half is fetched again.
TEST_P(DamagedCachedCoverTest, IsDeletedLoggedAndFetchedAgain)
{
    album("B0001");
    const std::string cover = "covers/static/rock/" + coverName("B0001");
    // The damaged bytes sit where the cover belongs, so the download must read them and reject
    // them rather than take them as cached.
    writeSaved(cover, GetParam().bytes);
    download("B0001");
    // This single request proves the cover was fetched again.
    EXPECT_EQ(service.requestLines(), std::vector<std::string>{"GET /pictures/B0001.jpg HTTP/1.1"});
    EXPECT_TRUE(logged("Removed the damaged cover " + (saveFolder() / cover).string() + ": The image "));
    const auto picture = platform::Image::load((saveFolder() / cover).string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 115);
}

const std::string wholeCover = jpegImage(115, 115);

// The cases are a cover cut to two thirds, the same cut with an end marker appended so it looks
// finished, bytes that are no picture, and an empty file.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedCachedCoverTest,
    ::testing::Values(DamagedCoverCase{"CutShort", wholeCover.substr(0, wholeCover.size() * 2 / 3)},
        DamagedCoverCase{"CutShortWithAnEndMarker", wholeCover.substr(0, wholeCover.size() * 2 / 3) + "\xFF\xD9"},
        DamagedCoverCase{"NoPicture", "cached"}, DamagedCoverCase{"Empty", ""}),
    CaseName());

// A picture whose data is whole, then padding: some servers send that.
TEST_F(CoverDownloadTest, APictureFollowedByZeroBytesIsStored)
{
    // The picture is whole but followed by zero bytes; it must still be stored and load.
    album("B0001", Picture::trailingZeros);
    download("B0001");
    EXPECT_TRUE(platform::Image::load((saveFolder() / "covers/static/rock" / coverName("B0001")).string()));
}

// A name no file system takes would be downloaded and thrown away on every
// load: the album is skipped before anything is fetched.
TEST_F(CoverDownloadTest, AnAlbumWhoseNameIsTooLongIsSkippedBeforeItsDownload)
{
    // 300 characters push the whole name far past 255 bytes.
    const std::string asin(300, 'B');
    service.addAlbum({asin, "Artist", "Title", 300, Picture::normal, true, ""});
    EXPECT_THROW(client().downloadCover(service.pictureUrl(asin), "Artist", "Title", "rock", asin, false),
        std::runtime_error);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(savedFiles().empty());
    EXPECT_TRUE(logged("Not storing the cover Artist - Title - BBB"));
    // "Artist - Title - .jpg" is 21 characters, so 234 B's make a name of exactly 255 bytes, which
    // must be stored.
    const std::string longest(255 - std::string("Artist - Title - .jpg").size(), 'B');
    service.addAlbum({longest, "Artist", "Title", 300, Picture::normal, true, ""});
    client().downloadCover(service.pictureUrl(longest), "Artist", "Title", "rock", longest, false);
    EXPECT_TRUE(std::filesystem::exists(saveFolder() / "covers/static/rock" / ("Artist - Title - " + longest + ".jpg")));
}

// Links are never written through: not a folder of the cache, not the
// scratch files.
TEST_F(CoverDownloadTest, NothingIsWrittenThroughALink)
{
    album("B0001");
    std::filesystem::create_directories(saveFolder() / "elsewhere");
    std::filesystem::create_directories(saveFolder() / "covers/static");
    // With the genre folder a link, the download is refused before any request, and nothing
    // appears at the link's target.
    std::filesystem::create_directory_symlink(saveFolder() / "elsewhere", saveFolder() / "covers/static/rock");
    EXPECT_THROW(download("B0001"), std::runtime_error);
    EXPECT_TRUE(logged("Not storing the cover " + coversRoot() + "static/rock/" + coverName("B0001")
        + ": its folder is a link or lies below one."));
    EXPECT_TRUE(std::filesystem::is_empty(saveFolder() / "elsewhere"));
    EXPECT_TRUE(service.requests().empty()) << "refused before the download";

    std::filesystem::remove(saveFolder() / "covers/static/rock");
    writeSaved("precious.txt", "kept");
    std::filesystem::create_directories(saveFolder() / "temp");
    // With the scratch file a link, precious.txt must keep its bytes while the cover is still
    // stored.
    std::filesystem::create_symlink(saveFolder() / "precious.txt", saveFolder() / "temp/largeImage.jpg");
    download("B0001");
    EXPECT_EQ(readSaved("precious.txt"), "kept");
    EXPECT_TRUE(std::filesystem::exists(saveFolder() / "covers/static/rock" / coverName("B0001")));

    std::filesystem::remove_all(saveFolder() / "temp");
    // With the whole temp folder a link, the download is refused and the target stays empty.
    std::filesystem::create_directory_symlink(saveFolder() / "elsewhere", saveFolder() / "temp");
    album("B0002");
    EXPECT_THROW(download("B0002"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(saveFolder() / "elsewhere"));
}

// A folder of this test on a file system other than the save folder's
// (/dev/shm's memory file system), gone with the test; none when the
// machine has no such second file system.
class FolderOnAnotherDisk {
public:
    // mkdtemp fills in the XXXXXX in place, so pattern must be a writable string. If either stat
    // or mkdtemp fails, the path stays empty. An equal st_dev means the same file system, so the
    // folder is removed and the path cleared.
    explicit FolderOnAnotherDisk(const std::filesystem::path& saveFolder)
    {
        std::string pattern = "/dev/shm/vintra-covers-XXXXXX";
        struct stat here {};
        struct stat there {};
        if (::stat(saveFolder.c_str(), &here) != 0 || !::mkdtemp(pattern.data()))
            return;
        folder = pattern;
        if (::stat(folder.c_str(), &there) != 0 || there.st_dev == here.st_dev)
            remove();
    }
    // Copies are deleted so two objects never remove the same folder.
    ~FolderOnAnotherDisk() { remove(); }
    FolderOnAnotherDisk(const FolderOnAnotherDisk&) = delete;
    FolderOnAnotherDisk& operator=(const FolderOnAnotherDisk&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    // Errors are ignored so the destructor cannot throw; clearing the path makes a second call do
    // nothing.
    void remove()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
        folder.clear();
    }

    std::filesystem::path folder;
};

// The player keeps his covers on another disk: the covers folder is his
// link to a folder there. That is his choice: covers are stored through it,
// and nothing is renamed from one file system to the other.
TEST_F(CoverDownloadTest, ACoversFolderLinkedToAnotherDiskStoresCovers)
{
    const FolderOnAnotherDisk elsewhere(saveFolder());
    // An empty path means no second file system, so the test is skipped rather than failed.
    if (elsewhere.path().empty())
        GTEST_SKIP() << "no second file system at /dev/shm";
    std::filesystem::create_directory_symlink(elsewhere.path(), saveFolder() / "covers");
    album("B0001");
    EXPECT_NO_THROW(download("B0001"));
    EXPECT_TRUE(platform::Image::load((elsewhere.path() / "static/rock" / coverName("B0001")).string()));
    // A single entry shows the cover was written without leaving a part file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path() / "static/rock"), {}), 1)
        << "no part file left";
}

TEST_F(CoverDownloadTest, APictureOfTheCoverSizeIsStillEncodedAgain)
{
    // The same album is added again with a picture already 115 pixels a side.
    AlbumService::Album exact = album("B0001");
    exact.pictureSide = 115;
    service.addAlbum(exact);
    download("B0001");
    // Stored bytes differ from the fetched ones, so even a picture of the right size is decoded
    // and encoded again rather than copied.
    EXPECT_NE(readSaved("covers/static/rock/" + coverName("B0001")), readSaved("temp/largeImage.jpg"));
}

TEST_F(CoverDownloadTest, GreyAndCmykPicturesAreStored)
{
    album("B0001", Picture::grey);
    album("B0002", Picture::cmyk);
    download("B0001");
    download("B0002");
    // Both must decode; the CMYK one is checked to load at the cover width.
    const auto cmyk = platform::Image::load((saveFolder() / "covers/static/rock" / coverName("B0002")).string());
    ASSERT_TRUE(cmyk.has_value());
    EXPECT_EQ(cmyk->width(), 115);
}

struct BadPictureCase {
    std::string name;
    Picture picture;
    std::string messagePart;
};
void PrintTo(const BadPictureCase& badCase, std::ostream* out) { *out << badCase.name; }

class CoverDownloadRefusalTest : public CoverDownloadTest, public ::testing::WithParamInterface<BadPictureCase> {};

// Whatever arrives, the cache holds a whole cover or none.
TEST_P(CoverDownloadRefusalTest, StoresNothing)
{
    // Only the picture that never ends waits for the time-out; the others
    // must fail on their own, however busy the machine.
    if (GetParam().picture == Picture::neverEnds)
        limits.imageTimeoutMs = 300;
    album("B0001", GetParam().picture);
    try {
        download("B0001");
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos) << error.what();
    }
    // Files outside covers/, such as the scratch file, may remain; nothing may start with covers/.
    for (const std::string& file : savedFiles())
        EXPECT_EQ(file.rfind("covers/", 0), std::string::npos) << file;
}

// Each picture fault with a fragment of the message it must produce; 4194304 bytes is 4 × 1024 ×
// 1024.
INSTANTIATE_TEST_SUITE_P(Pictures, CoverDownloadRefusalTest,
    ::testing::Values(
        BadPictureCase{"Truncated", Picture::truncated, "is cut short"},
        BadPictureCase{"CutWithAnEndMarker", Picture::cutWithEnd, "is damaged"},
        BadPictureCase{"PngAsJpeg", Picture::png, "a PNG, not a JPEG"},
        BadPictureCase{"ConnectionCutOff", Picture::cutOff, "failed"},
        BadPictureCase{"Huge", Picture::huge, "larger than 4096 pixels a side"},
        BadPictureCase{"RedirectToFile", Picture::redirectToFile, "failed"},
        BadPictureCase{"NeverEnds", Picture::neverEnds, "failed"},
        BadPictureCase{"OverTheByteCap", Picture::oversized, "larger than 4194304 bytes"},
        BadPictureCase{"Missing", Picture::missing, "HTTP status 404"}),
    CaseName());

TEST_F(CoverDownloadTest, WhatIsNoJpegOrNoWebAddressIsRefused)
{
    album("B0001");
    // A file address and an http address other than a picture are both refused, and nothing is
    // saved.
    EXPECT_THROW(client().downloadCover("file:///etc/hostname", "A", "T", "rock", "B1", false), std::runtime_error);
    EXPECT_THROW(client().downloadCover("http://" + service.endpoint() + "/elsewhere", "A", "T", "rock", "B1", false),
        std::runtime_error);
    EXPECT_TRUE(savedFiles().empty());
}

TEST_F(CoverDownloadTest, OnlyKnownGenreFoldersAreWritten)
{
    album("B0001");
    // Genre names are checked before any request, so none reaches the service and nothing is
    // written.
    for (const char* genre : {"", ".", "..", "../..", "rock/../..", "Rock", "nogenre"})
        EXPECT_THROW(download("B0001", genre), std::runtime_error) << genre;
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(savedFiles().empty());
}

// Without a checked scratch write the decoder would take the previous
// album's picture for this one.
TEST_F(CoverDownloadTest, AScratchFileThatCannotBeWrittenFailsTheAlbum)
{
    album("B0001");
    album("B0002");
    download("B0001");
    std::filesystem::remove(saveFolder() / "temp/largeImage.jpg");
    // A folder now stands where the scratch file was, so writing B0002's picture there must fail.
    std::filesystem::create_directories(saveFolder() / "temp/largeImage.jpg");
    EXPECT_THROW(download("B0002"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(saveFolder() / "covers/static/rock" / coverName("B0002")));
}

TEST_F(CoverDownloadTest, ACoverThatCannotBeStoredLeavesNoPartialFile)
{
    album("B0001");
    // A plain file where the genre folder belongs makes storing fail; only that file and the
    // scratch file remain.
    writeSaved("covers/static/rock", "a file where the genre folder belongs");
    EXPECT_THROW(download("B0001"), std::runtime_error);
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{"covers/static/rock", "temp/largeImage.jpg"}));
}

}
