/*
 * Tests the covers client's two fetches against a local album service. loadGenre looks up a
 * genre's list id, walks the list, stores each picture in the genre folder, removes covers the
 * list no longer names and then asks the listener to rescan. downloadCovers takes "ASIN-genre"
 * keys in a single item lookup and never rescans. Each test builds albums and lists on the
 * service, sets limits before the first client() call, runs a fetch with the RecordingListener and
 * then checks the events, the saved files, the requests the service saw and the exact failure
 * text. Deadline tests move platform::Clock forward from service hooks to make replies look slow.
 */
#include "covers/AWSException.h"
#include "covers/CoverCache.h"
#include "covers/CoversTesting.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/ForbiddenPlace.h"
#include "support/JpegFiles.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace {

using Picture = AlbumService::Picture;
using Misbehaviour = AlbumService::Misbehaviour;

// No space follows the colon, so wrapped messages run straight on, as in "Unable to download AWS
// data:An error occurred while contacting Amazon Web Services: Unable to connect to Amazon
// server."
const std::string downloadPrefix = "Unable to download AWS data:";
const std::string servicePrefix = "An error occurred while contacting Amazon Web Services: ";
const std::string unknownServiceFailure = "An unknown error occurred while contacting Amazon Web Services.";
// Names rock, so it only fits fetches of the rock genre; the rare genre's version is spelled out
// in OnlyTheOwnListMayLeaveNothingToDeal.
const std::string nothingToDeal = "The list of rock left no cover to deal in its folder.";
// Follows both prefixes once the listener's keepFetching turns false during a fetch.
const std::string gameEnding = "The fetch was stopped: the game is ending.";

// Adds expectations and readers of what the local service recorded to the covers fixture.
class FetchTest : public CoversTest {
protected:
    // The events of a fetch that counts n albums: "start n" and then one "advance" per album, so
    // progress(2) is {"start 2", "advance", "advance"}. Tests append "rescan <genre>" themselves
    // where one is expected.
    std::vector<std::string> progress(int albums) const
    {
        std::vector<std::string> events = {"start " + std::to_string(albums)};
        events.insert(events.end(), static_cast<std::size_t>(albums), "advance");
        return events;
    }

    std::size_t pictureRequests() const
    {
        // Counts request lines that begin with the service's own picture path, so pictures pointed
        // at other addresses are not counted.
        std::size_t count = 0;
        for (const std::string& line : service.requestLines())
            count += line.rfind("GET /pictures/", 0) == 0 ? 1 : 0;
        return count;
    }

    // The list "ROCKLIST" of these albums, each with a picture of that kind.
    std::vector<std::string> rockList(int albums, Picture picture = Picture::normal)
    {
        std::vector<std::string> asins;
        // Numbers the asins B0001 up to B000n, which match the coverName files the tests seed,
        // such as B0004 in the deadline test.
        for (int i = 1; i <= albums; ++i)
            asins.push_back(album("B000" + std::to_string(i), picture).asin);
        service.addList("ROCKLIST", asins);
        return asins;
    }

    // The list ids the client sent, in request order, read as escaped text from each request body.
    std::vector<std::string> listIdsAskedFor() const
    {
        std::vector<std::string> ids;
        for (const AlbumService::Request& request : service.requests()) {
            // Only the first <ListId> of a body is read; item lookups have none and add nothing.
            // The offset 8 is the length of "<ListId>".
            const std::size_t start = request.body.find("<ListId>");
            if (start != std::string::npos)
                ids.push_back(request.body.substr(start + 8, request.body.find("</ListId>") - start - 8));
        }
        return ids;
    }
};

// Five albums are listed, but B0003 has no image element and B0005 is already cached. Only B0001,
// B0002 and B0004 are downloaded, and every album still advances the bar.
TEST_F(FetchTest, AGenreListStoresEachAlbumAndDropsWhatItNoLongerNames)
{
    for (const char* asin : {"B0001", "B0002", "B0003", "B0004", "B0005"})
        album(asin);
    AlbumService::Album noImage = album("B0003");
    // The album is added again without its image element, so no picture can be found for it.
    noImage.hasImageElement = false;
    service.addAlbum(noImage);
    service.addList("ROCKLIST", {"B0001", "B0002", "B0003", "B0004", "B0005"});
    // A stale file for B0003 is removed by the clean-up, because the fetch stores nothing for that
    // album.
    writeSaved("covers/static/rock/" + coverName("B0003"));
    // B0009 is not on the list, so the clean-up removes it.
    writeSaved("covers/static/rock/" + coverName("B0009"));
    // A real 115 by 115 JPEG counts as cached; the fetch keeps it and does not ask for it again.
    writeSaved("covers/static/rock/" + coverName("B0005"), jpegImage(115, 115));

    client().loadGenre("rock", listener);

    std::vector<std::string> expectedEvents = progress(5);
    expectedEvents.push_back("rescan rock");
    EXPECT_EQ(listener.events, expectedEvents);
    std::vector<std::string> expectedFiles;
    for (const char* asin : {"B0001", "B0002", "B0004", "B0005"})
        expectedFiles.push_back("covers/static/rock/" + coverName(asin));
    // The scratch file for the last download stays in temp after the fetch.
    expectedFiles.push_back("temp/largeImage.jpg");
    EXPECT_EQ(savedFiles(), expectedFiles);
    EXPECT_EQ(pictureRequests(), 3u) << "the cached cover is not fetched";
    EXPECT_EQ(listIdsAskedFor(), std::vector<std::string>{"ROCKLIST"});
}

// A key's genre picks the folder. A "RARE" suffix sends the cover to covers/rare under the genre
// without the suffix, and every key's asin goes into the single lookup.
TEST_F(FetchTest, ItemKeysStoreRareCoversUnderRare)
{
    album("B0001");
    album("B0002");
    album("B0003");
    client().downloadCovers({"B0001-rock", "B0002-jazzRARE", "B0003-jazz"}, listener);
    EXPECT_EQ(listener.events, progress(3)) << "no rescan after item keys";
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{"covers/rare/jazz/" + coverName("B0002"),
        "covers/static/jazz/" + coverName("B0003"), "covers/static/rock/" + coverName("B0001"),
        "temp/largeImage.jpg"}));
    EXPECT_EQ(service.requestLines().front(), "POST /onca/soap?Service=AWSECommerceService HTTP/1.1");
    const std::string ids = "<ItemId>B0001</ItemId><ItemId>B0002</ItemId><ItemId>B0003</ItemId>";
    // The ItemIds are sent in the order of the keys.
    EXPECT_NE(service.requests().front().body.find(ids), std::string::npos);
}

// The keys fail in different ways: an album the service lacks, a truncated picture and a genre
// that climbs out of the covers folder. Each is skipped but still advances the bar, so the count
// stays at four.
TEST_F(FetchTest, AKeyThatFailsIsSkippedAndStillCounted)
{
    album("B0001");
    album("B0002", Picture::truncated);
    client().downloadCovers({"B0404-rock", "B0002-rock", "B0001-../..", "B0001-rock"}, listener);
    EXPECT_EQ(listener.events, progress(4));
    EXPECT_EQ(savedFiles(),
        (std::vector<std::string>{"covers/static/rock/" + coverName("B0001"), "temp/largeImage.jpg"}));
}

// A batch of ten keys makes one lookup. An eleventh key is refused before any request is sent, so
// the count stays at one.
TEST_F(FetchTest, TenKeysMakeOneLookupElevenNone)
{
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back("B100" + std::to_string(i) + "-rock");
    client().downloadCovers(keys, listener);
    EXPECT_EQ(service.requests().size(), 1u);
    keys.push_back("B1010-rock");
    EXPECT_EQ(failureOf([&] { client().downloadCovers(keys, listener); }),
        downloadPrefix + servicePrefix + "Maximum simultaneous download is 10 items.");
    EXPECT_EQ(service.requests().size(), 1u);
}

// Calls made within one tick are spaced apart. The second call at 5000 moves the clock to 5001.
// After 7 ms more the clock reads 5008, and no wait is needed there.
TEST_F(FetchTest, TwoRequestsNeverStartInOneMillisecond)
{
    platform::Clock::useManual(5000);
    client().downloadCovers({}, listener);
    EXPECT_EQ(platform::Clock::tickCount(), 5000u) << "the client was made a second earlier";
    client().downloadCovers({}, listener);
    EXPECT_EQ(platform::Clock::tickCount(), 5001u);
    platform::Clock::advance(7);
    client().downloadCovers({}, listener);
    EXPECT_EQ(platform::Clock::tickCount(), 5008u);
}

TEST_F(FetchTest, TheDeveloperSwitchFetchesNothing)
{
    // writeData drops the resource manager, so the next fetch reads the switch again.
    writeData({{"cheat_dontDownloadCovers", "1"}});
    client().downloadCovers({"B0001-rock"}, listener);
    client().loadGenre("rock", listener);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(listener.events.empty()) << "not even a rescan";
}

// The own list's id comes from the listener and is XML-escaped in the request body. An empty id is
// still sent, and the failure that follows is the unknown one.
TEST_F(FetchTest, TheOwnListIsTheProfilesList)
{
    album("B0001");
    service.addList("MY<LIST>", {"B0001"});
    listener.ownListId = "MY<LIST>";
    client().loadGenre("custom", listener);
    EXPECT_EQ(savedFiles(),
        (std::vector<std::string>{"covers/static/custom/" + coverName("B0001"), "temp/largeImage.jpg"}));
    listener.ownListId = "";
    EXPECT_EQ(failureOf([&] { client().loadGenre("custom", listener); }), downloadPrefix + unknownServiceFailure)
        << "an empty list holds no album";
    EXPECT_EQ(listIdsAskedFor(), (std::vector<std::string>{"MY&lt;LIST&gt;", ""}));
}

// A rescan failure gets its own prefix, again without a space: a std::exception's what() is
// appended to it, while anything else thrown ends the message in " unknown error".
TEST_F(FetchTest, AFailedRescanIsAGenreImagesFailure)
{
    album("B0001");
    service.addList("ROCKLIST", {"B0001"});
    listener.rescanFailure = [] { throw std::runtime_error("Invalid File Handle."); };
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }),
        "Unable to load genre images:Invalid File Handle.");
    listener.rescanFailure = [] { throw 7; };
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), "Unable to load genre images: unknown error");
}

// No listID_disco property exists, so the fetch fails before any request is made.
TEST_F(FetchTest, AGenreWithoutAListIdFails)
{
    EXPECT_EQ(failureOf([&] { client().loadGenre("disco", listener); }),
        downloadPrefix + servicePrefix + "Unable to load property: listID_disco");
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(FetchTest, FailuresAreAWSExceptions)
{
    service.misbehave(Misbehaviour::httpError);
    EXPECT_THROW(client().loadGenre("rock", listener), AWSException);
    EXPECT_THROW(client().downloadCovers({"B1-rock"}, listener), AWSException);
}

// One misbehaviour of the service and the full message that both fetches must end in.
struct ServiceFailureCase {
    std::string name;
    Misbehaviour misbehaviour;
    std::string message;
};
// Prints only the case name, so gtest shows readable names instead of the struct's bytes.
void PrintTo(const ServiceFailureCase& failure, std::ostream* out) { *out << failure.name; }

class FetchFailureTest : public FetchTest, public ::testing::WithParamInterface<ServiceFailureCase> {};

// Covers already stored stay; the clean-up and the rescan do not run.
TEST_P(FetchFailureTest, EndsInTheWrappedMessage)
{
    // Only the reply that never ends waits for the time-outs.
    if (GetParam().misbehaviour == Misbehaviour::neverEnds) {
        // Short time-outs for the reply that never ends keep that case from lasting a minute; the
        // others keep the fixture's patient limits.
        limits.itemLookupTimeoutMs = 300;
        limits.listLookupTimeoutMs = 300;
    }
    album("B0001");
    service.addList("ROCKLIST", {"B0001"});
    // This unlisted cover stays, which shows the clean-up did not run after the failure.
    writeSaved("covers/static/rock/" + coverName("B0009"));
    service.misbehave(GetParam().misbehaviour);
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), GetParam().message);
    // An item-key fetch ends in the same message as the list fetch.
    EXPECT_EQ(failureOf([&] { client().downloadCovers({"B0001-rock"}, listener); }), GetParam().message);
    EXPECT_EQ(savedFiles(), std::vector<std::string>{"covers/static/rock/" + coverName("B0009")});
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "rescan rock"), 0);
}

// An HTTP error, a reply that never ends and an oversized reply all read as a connection failure.
// A SOAP fault reads as a reader failure. A reply that is not XML or is nested too deeply gets the
// unknown failure, which has no service prefix.
INSTANTIATE_TEST_SUITE_P(Misbehaviours, FetchFailureTest,
    ::testing::Values(
        ServiceFailureCase{"HttpError", Misbehaviour::httpError,
            downloadPrefix + servicePrefix + "Unable to connect to Amazon server."},
        ServiceFailureCase{"SoapFault", Misbehaviour::soapFault,
            downloadPrefix + servicePrefix + "Unable to create SOAP reader."},
        ServiceFailureCase{"NeverEnds", Misbehaviour::neverEnds,
            downloadPrefix + servicePrefix + "Unable to connect to Amazon server."},
        ServiceFailureCase{"OverTheCap", Misbehaviour::oversized,
            downloadPrefix + servicePrefix + "Unable to connect to Amazon server."},
        ServiceFailureCase{"NotXml", Misbehaviour::notXml, downloadPrefix + unknownServiceFailure},
        ServiceFailureCase{"TooDeep", Misbehaviour::tooDeep, downloadPrefix + unknownServiceFailure}),
    CaseName());

TEST_F(FetchTest, NoServiceIsAConnectionFailure)
{
    // A port with nothing listening makes the connection itself fail.
    writeData({{"aws_endpoint", "127.0.0.1:" + std::to_string(LocalHttpServer::closedPort())}});
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }),
        downloadPrefix + servicePrefix + "Unable to connect to Amazon server.");
}

// A single bad last child rejects the whole list: no album is counted, not even the start event.
TEST_F(FetchTest, AListWhoseLastChildIsNoListItemFailsAsAWhole)
{
    album("B0001");
    service.addList("ROCKLIST", {"B0001"});
    service.misbehave(Misbehaviour::lastChildNotListItem);
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), downloadPrefix + unknownServiceFailure);
    EXPECT_TRUE(listener.events.empty());
}

// Every misbehaving picture costs its album alone.
TEST_F(FetchTest, BadPicturesSkipTheirAlbumsOnly)
{
    // Six kinds of bad picture, each given to its own album.
    const std::vector<Picture> bad = {Picture::truncated, Picture::cutOff, Picture::huge, Picture::redirectToFile,
        Picture::oversized, Picture::missing};
    std::vector<std::string> list;
    for (std::size_t i = 0; i < bad.size(); ++i)
        list.push_back(album("B010" + std::to_string(i), bad[i]).asin);
    // A good album after all the bad ones shows that the fetch reaches the end of the list; seven
    // albums are counted and only B0200 is stored.
    list.push_back(album("B0200").asin);
    service.addList("ROCKLIST", list);
    client().loadGenre("rock", listener);
    std::vector<std::string> expectedEvents = progress(static_cast<int>(list.size()));
    expectedEvents.push_back("rescan rock");
    EXPECT_EQ(listener.events, expectedEvents);
    EXPECT_EQ(savedFiles(),
        (std::vector<std::string>{"covers/static/rock/" + coverName("B0200"), "temp/largeImage.jpg"}));
}

// A picture that never ends is given up at its time-out and the fetch goes
// on. The album after it is cached already: a download under so short a
// time-out could fail on a busy machine.
TEST_F(FetchTest, APictureThatNeverEndsIsGivenUpAndTheFetchGoesOn)
{
    // Only the picture reply gets the short time-out; the lookups stay patient.
    limits.imageTimeoutMs = 300;
    album("B0100", Picture::neverEnds);
    album("B0200");
    // B0200 is cached, so the only picture asked for is the one that never ends. No scratch file
    // is left, because no download completed.
    writeSaved("covers/static/rock/" + coverName("B0200"), jpegImage(115, 115));
    service.addList("ROCKLIST", {"B0100", "B0200"});
    client().loadGenre("rock", listener);
    std::vector<std::string> expectedEvents = progress(2);
    expectedEvents.push_back("rescan rock");
    EXPECT_EQ(listener.events, expectedEvents);
    EXPECT_EQ(savedFiles(), std::vector<std::string>{"covers/static/rock/" + coverName("B0200")});
    EXPECT_EQ(pictureRequests(), 1u);
}

// Names from the web become 8-bit file names inside the genre folder.
TEST_F(FetchTest, NamesFromTheWebStayInsideTheirGenreFolder)
{
    // Slashes and dots from the web would climb out of the folder; each slash becomes a blank, so
    // "../../../../etc" is stored as ".. .. .. .. etc".
    service.addAlbum({"B0001", "../../../../etc", "x/../../y", 300, Picture::normal, true, ""});
    // A backslash, control characters, a tab and a newline each become one blank.
    service.addAlbum({"B0002", "AC\\DC\x01\x1f", "Back\tin\nBlack", 300, Picture::normal, true, ""});
    // Multi-byte characters become single bytes of the code page. Each character the code page
    // lacks becomes one blank, so the two-character title of B0004 turns into two blanks between
    // the separators.
    service.addAlbum(
        {"B0003", "Bj\xC3\xB6rk", "Hom\xC3\xA9genic \xE2\x82\xAC \xE4\xB8\xAD", 300, Picture::normal, true, ""});
    service.addAlbum({"B0004", "Ai", "\xE6\x97\xA5\xE6\x9C\xAC", 300, Picture::normal, true, ""});
    service.addList("ROCKLIST", {"B0001", "B0002", "B0003", "B0004"});
    client().loadGenre("rock", listener);
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{
        "covers/static/rock/.. .. .. .. etc - x .. .. y - B0001.jpg",
        "covers/static/rock/AC DC   - Back in Black - B0002.jpg",
        "covers/static/rock/Ai -    - B0004.jpg",
        "covers/static/rock/Bj\xF6rk - Hom\xE9genic \x80   - B0003.jpg",
        "temp/largeImage.jpg"}))
        << "characters the code page lacks are blanks: a title wholly of them keeps its place";
}

// The service took its time: each picture costs four seconds of the game's
// clock, and a fetch may take ten. Once the time has run out nothing more
// is fetched and the game plays with the covers stored: the albums not
// fetched stay on the list (the clean-up keeps theirs), every album still
// counts on the bar.
TEST_F(FetchTest, AFetchOutOfTimePlaysWithTheCoversStored)
{
    // Deadline trace: B0001 arrives at 4000 and B0002 at 8000. The third request starts, but the
    // clock then reads 12000, past the 10000 deadline, so its picture is dropped. B0004 stays
    // because it is cached, and B0005 is never asked for.
    writeData({{"aws_fetchDeadline_ms", "10000"}});
    service.beforeEachPicture([](const std::string&) { platform::Clock::advance(4000); });
    const std::vector<std::string> asins = rockList(5);
    writeSaved("covers/static/rock/" + coverName("B0004"), jpegImage(115, 115));
    writeSaved("covers/static/rock/" + coverName("B0009"), jpegImage(115, 115));
    // An empty message means the fetch returned normally, because covers were left to deal.
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), "");
    EXPECT_EQ(pictureRequests(), 3u) << "the third one is given up when the time runs out";
    std::vector<std::string> expectedEvents = progress(5);
    expectedEvents.push_back("rescan rock");
    EXPECT_EQ(listener.events, expectedEvents);
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{"covers/static/rock/" + coverName("B0001"),
        "covers/static/rock/" + coverName("B0002"), "covers/static/rock/" + coverName("B0004"),
        "temp/largeImage.jpg"})) << "the album no longer listed goes, the one not fetched stays";
    EXPECT_TRUE(logged("The covers took longer than 10000 ms to arrive. Nothing more is fetched; the game plays "
                       "with the covers stored."));

    std::vector<std::string> keys;
    for (const std::string& asin : asins)
        keys.push_back(asin + "-jazz");
    // Without waitStart each fetch is its own wait with a fresh deadline, so the jazz keys again
    // get three requests, for six in total.
    EXPECT_EQ(failureOf([&] { client().downloadCovers(keys, listener); }), "");
    EXPECT_EQ(pictureRequests(), 6u);
}

// Only a folder left with nothing to deal ends in the service error.
TEST_F(FetchTest, AFetchOutOfTimeWithNothingToDealEndsInTheServiceError)
{
    writeData({{"aws_fetchDeadline_ms", "10000"}});
    // A single picture overshoots the deadline; nothing is stored or cached, so the service error
    // follows.
    service.beforeEachPicture([](const std::string&) { platform::Clock::advance(11000); });
    rockList(3);
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }),
        downloadPrefix + servicePrefix + "The covers took longer than 10000 ms to arrive.");
    EXPECT_EQ(pictureRequests(), 1u);
}

// The list itself came only once the time had run out: the covers stored
// are dealt, as they are, and nothing is fetched; without any, the service
// error.
TEST_F(FetchTest, AListThatComesTooLatePlaysWithTheCoversStored)
{
    writeData({{"aws_fetchDeadline_ms", "10000"}});
    // Each lookup costs 11000 ms, so the list arrives after the deadline and no picture is asked
    // for.
    service.beforeEachLookup([](const std::string&) { platform::Clock::advance(11000); });
    rockList(2);
    writeSaved("covers/static/rock/" + coverName("B0001"), jpegImage(115, 115));
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), "");
    EXPECT_EQ(pictureRequests(), 0u);
    EXPECT_TRUE(std::filesystem::exists(saveFolder() / "covers/static/rock" / coverName("B0001")));
    EXPECT_TRUE(logged("The covers took longer than 10000 ms to arrive."));

    // Without the cached cover the same late list leaves nothing to deal, and the fetch fails.
    std::filesystem::remove(saveFolder() / "covers/static/rock" / coverName("B0001"));
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }),
        downloadPrefix + servicePrefix + "The covers took longer than 10000 ms to arrive.");
}

// A returning player's Play fetches his own list and then the rare
// records' in one wait, which has one time limit: three seconds a picture,
// ten for both lists.
TEST_F(FetchTest, TheFetchesOfOneWaitShareItsTime)
{
    // Shared deadline trace: the own list's two pictures arrive at 3000 and 6000. The rare list's
    // first arrives at 9000 and is stored; its second would end at 12000 and is dropped; R0003 is
    // never asked for.
    writeData({{"aws_fetchDeadline_ms", "10000"}});
    service.beforeEachPicture([](const std::string&) { platform::Clock::advance(3000); });
    album("B0001");
    album("B0002");
    service.addList("MYLIST", {"B0001", "B0002"});
    album("R0001");
    album("R0002");
    album("R0003");
    service.addList("RARELIST", {"R0001", "R0002", "R0003"});
    listener.ownListId = "MYLIST";
    // A fixed wait start makes both loadGenre calls count from the same tick.
    listener.waitStart = platform::Clock::tickCount();
    EXPECT_EQ(failureOf([&] { client().loadGenre("custom", listener); }), "");
    EXPECT_EQ(failureOf([&] { client().loadGenre("rare", listener); }), "");
    EXPECT_EQ(pictureRequests(), 4u) << "the rare list had the four seconds the own list left";
    EXPECT_TRUE(std::filesystem::exists(saveFolder() / "covers/static/rare" / coverName("R0001")));
    EXPECT_FALSE(std::filesystem::exists(saveFolder() / "covers/static/rare" / coverName("R0002")));
}

TEST_F(FetchTest, AListIsWalkedUpToItsCap)
{
    // Only the first three of the five listed albums are counted and fetched.
    limits.maxListItems = 3;
    rockList(5);
    client().loadGenre("rock", listener);
    std::vector<std::string> expectedEvents = progress(3);
    expectedEvents.push_back("rescan rock");
    EXPECT_EQ(listener.events, expectedEvents);
    EXPECT_EQ(pictureRequests(), 3u);
}

struct EmptyItemsCase {
    std::string name;
    std::size_t items;
};
void PrintTo(const EmptyItemsCase& emptyItems, std::ostream* out) { *out << emptyItems.name; }

class EmptyListItemsTest : public FetchTest, public ::testing::WithParamInterface<EmptyItemsCase> {};

// Replies of nothing but empty items: a cap's worth is walked, each failing
// at once, and the list leaves nothing to deal.
TEST_P(EmptyListItemsTest, AreWalkedUpToTheCapAndEndInTheServiceError)
{
    // Replies of 5000, 20000 or 370000 empty items all stop at the default cap. Each item advances
    // the bar without a picture request, and the folder is left with nothing to deal.
    service.answerListsWithEmptyItems(GetParam().items);
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), downloadPrefix + servicePrefix + nothingToDeal);
    EXPECT_EQ(listener.events, progress(ServiceLimits{}.maxListItems));
    EXPECT_EQ(pictureRequests(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Replies, EmptyListItemsTest,
    ::testing::Values(EmptyItemsCase{"FiveThousand", 5000}, EmptyItemsCase{"TwentyThousand", 20000},
        EmptyItemsCase{"FourMegabytes", 370000}),
    CaseName());

// How every picture on a list is refused, and where the replies point.
struct RefusedPicturesCase {
    std::string name;
    Picture picture;
    // The address the replies give for each picture; the service's own when
    // empty.
    std::string address;
};
void PrintTo(const RefusedPicturesCase& refused, std::ostream* out) { *out << refused.name; }

class EveryPictureRefusedTest : public FetchTest, public ::testing::WithParamInterface<RefusedPicturesCase> {};

// A level cannot be dealt from a folder without covers: the player gets the
// service error (Retry, Quit), not the end of the game.
TEST_P(EveryPictureRefusedTest, EndsInTheServiceErrorWithNothingToDeal)
{
    // Only the pictures that never come wait for the time-out.
    if (GetParam().picture == Picture::silent)
        limits.imageTimeoutMs = 300;
    // The service's own address is kept unless the case names another.
    const std::vector<std::string> asins = rockList(4, GetParam().picture);
    for (const std::string& asin : asins) {
        if (!GetParam().address.empty())
            service.pointPictureAt(asin, GetParam().address);
    }
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), downloadPrefix + servicePrefix + nothingToDeal);
    EXPECT_EQ(listener.events, progress(4)) << "each album tried, no rescan";
}

INSTANTIATE_TEST_SUITE_P(Causes, EveryPictureRefusedTest,
    ::testing::Values(RefusedPicturesCase{"PngServedAsJpeg", Picture::png, ""},
        RefusedPicturesCase{"HostDown", Picture::normal,
            "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/cover.jpg"},
        RefusedPicturesCase{"TimeOuts", Picture::silent, ""},
        RefusedPicturesCase{"Missing", Picture::missing, ""},
        RefusedPicturesCase{"DamagedWithAnEndMarker", Picture::cutWithEnd, ""}),
    CaseName());

// A way for this computer to refuse covers, and the text its local failure must contain.
struct LocalFailureCase {
    std::string name;
    // Runs the fetch while this computer refuses its covers.
    std::function<void(const std::filesystem::path& saveFolder, const std::function<void()>& fetch)> refusing;
    std::string reason;
};
void PrintTo(const LocalFailureCase& failure, std::ostream* out) { *out << failure.name; }

class LocalFailureTest : public FetchTest, public ::testing::WithParamInterface<LocalFailureCase> {};

// Covers this computer will not keep are no failure of the service: a
// fetch left with nothing to deal says what failed here, with the system's
// reason; the log has each refusal, and nothing half written stays.
TEST_P(LocalFailureTest, IsToldAsSuchWithTheSystemsReason)
{
    rockList(2);
    std::string message;
    std::string local;
    // The case wraps the fetch in its refusal. Only an AWSException is caught, so localFailure()
    // can be read from it.
    GetParam().refusing(saveFolder(), [&] {
        try {
            client().loadGenre("rock", listener);
        } catch (const AWSException& error) {
            message = error.what();
            local = error.localFailure();
        }
    });
    // The system's reason must appear within the local failure, which is shown on mismatch.
    EXPECT_NE(local.find(GetParam().reason), std::string::npos) << local;
    // The full message ends in the local failure after a fixed lead naming the genre.
    EXPECT_EQ(message, downloadPrefix + servicePrefix + "The covers of rock could not be stored: " + local);
    for (const char* asin : {"B0001", "B0002"}) {
        EXPECT_TRUE(logged("Not storing the cover " + coversRoot() + "static/rock/" + coverName(asin) + ": "))
            << "each refusal";
    }
    // If a scratch file is left, it must hold the whole last picture, B0002, and not part of one.
    std::ifstream scratch(saveFolder() / "temp/largeImage.jpg", std::ios::binary);
    if (scratch) {
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(scratch), {}),
            platform::httpGet(service.pictureUrl("B0002")).body) << "a whole picture";
    }
    // The partly written cover is gone after the refusal.
    EXPECT_FALSE(std::filesystem::exists(saveFolder() / "covers/static/rock/cover.part"));
    EXPECT_EQ(listener.events, progress(2)) << "each album tried, no rescan";
}

INSTANTIATE_TEST_SUITE_P(Refusals, LocalFailureTest,
    ::testing::Values(
        LocalFailureCase{"AFullDisk",
            [](const std::filesystem::path&, const std::function<void()>& fetch) {
                // Held for the fetch's duration, this limit is expected to make the scratch file's
                // write fail with "File too large".
                FileSizeLimit fullDisk(4096);
                fetch();
            },
            "temp/largeImage.jpg: File too large"},
        LocalFailureCase{"AGenreFolderThatIsALink",
            [](const std::filesystem::path& saveFolder, const std::function<void()>& fetch) {
                std::filesystem::create_directories(saveFolder / "elsewhere");
                std::filesystem::create_directories(saveFolder / "covers/static");
                // The genre folder becomes a directory link, so the store is refused with the link
                // reason.
                std::filesystem::create_directory_symlink(saveFolder / "elsewhere", saveFolder / "covers/static/rock");
                fetch();
            },
            "static/rock/ is a link or lies below one."},
        LocalFailureCase{"AFileWhereTheGenreFolderBelongs",
            [](const std::filesystem::path& saveFolder, const std::function<void()>& fetch) {
                std::filesystem::create_directories(saveFolder / "covers/static");
                // A regular file where the genre folder belongs makes the cover.part file fail
                // with "Not a directory".
                std::ofstream(saveFolder / "covers/static/rock") << "not a folder";
                fetch();
            },
            "covers/static/rock/cover.part: Not a directory"}),
    CaseName());

// The player's own list is no genre of its own: without its covers the game
// deals the genre's. The rare records are dealt from their folder alone.
TEST_F(FetchTest, OnlyTheOwnListMayLeaveNothingToDeal)
{
    // A PNG served in place of a JPEG stores nothing. The own list may end up empty without an
    // error, but the rare list may not.
    album("B0001", Picture::png);
    service.addList("MYLIST", {"B0001"});
    service.addList("RARELIST", {"B0001"});
    listener.ownListId = "MYLIST";
    EXPECT_NO_THROW(client().loadGenre("custom", listener));
    EXPECT_EQ(failureOf([&] { client().loadGenre("rare", listener); }),
        downloadPrefix + servicePrefix + "The list of rare left no cover to deal in its folder.");
}

TEST_F(FetchTest, TheGameEndingEndsTheFetch)
{
    rockList(5);
    // Ends the game once two albums have advanced, so the third album is never asked for and no
    // rescan follows.
    listener.endGame = [this] {
        return std::count(listener.events.begin(), listener.events.end(), "advance") == 2;
    };
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), downloadPrefix + servicePrefix + gameEnding);
    EXPECT_EQ(pictureRequests(), 2u) << "nothing is asked after the player closed the game";
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "rescan rock"), 0);
}

// The game is asked again and again while a request waits; three times are
// more than the checks before and after a request make, so only the asking
// during the request ends this fetch with the game.
TEST_F(FetchTest, TheGameEndingEndsARequestThatWaits)
{
    // Long limits ensure that only the game ending can stop this request.
    limits.imageTimeoutMs = 60000;
    limits.lowSpeedSeconds = 60;
    rockList(1, Picture::silent);
    int asked = 0;
    // Counts only the askings made after the picture request has started; the third of them ends
    // the game.
    listener.endGame = [&] { return pictureRequests() > 0 && ++asked >= 3; };
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), downloadPrefix + servicePrefix + gameEnding);
}

// Downloads never write through a link, and the clean-up never follows one;
// both are logged. What the linked folder holds is still dealt.
TEST_F(FetchTest, AGenreFolderThatIsALinkIsReadButNeverWritten)
{
    rockList(2);
    std::filesystem::create_directories(saveFolder() / "elsewhere");
    std::filesystem::create_directories(saveFolder() / "covers/static");
    std::filesystem::create_directory_symlink(saveFolder() / "elsewhere", saveFolder() / "covers/static/rock");
    // The refusal names the covers root and the link, with no system reason appended.
    const std::string refused = "The covers of rock could not be stored: " + coversRoot() + "static/rock/ is a link or "
                                "lies below one.";
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), downloadPrefix + servicePrefix + refused);
    // Nothing was written through the link into the folder it points at.
    EXPECT_TRUE(std::filesystem::is_empty(saveFolder() / "elsewhere"));
    EXPECT_TRUE(logged("Not storing the cover "));
    EXPECT_TRUE(logged("Not cleaning "));

    // A cover placed behind the link is dealt as it is. The second fetch succeeds, and the cover
    // survives even though the list does not name it.
    writeSaved("elsewhere/Someone - Something - B0042.jpg", jpegImage(115, 115));
    EXPECT_NO_THROW(client().loadGenre("rock", listener));
    EXPECT_TRUE(std::filesystem::exists(saveFolder() / "elsewhere/Someone - Something - B0042.jpg"))
        << "unlisted, but not cleaned through the link";
    // Zero requests over both fetches show that the link is found before any picture is asked for.
    EXPECT_EQ(pictureRequests(), 0u);
}

// Whatever libcurl the machine has, a picture is fetched from an http or
// https address only (the scheme in any case), checked before any request.
TEST_F(FetchTest, PicturesComeFromHttpAndHttpsAddressesOnly)
{
    // Hands out addresses whose visits are counted; none may be visited.
    ForbiddenPlace elsewhere;
    rockList(4);
    service.pointPictureAt("B0001", elsewhere.address("gopher") + "B0001.jpg");
    service.pointPictureAt("B0002", elsewhere.address("ftp") + "B0002.jpg");
    service.pointPictureAt("B0003", "file:///etc/hostname");
    // The scheme in capitals is still HTTP, so only B0004 is stored.
    service.pointPictureAt("B0004", "HTTP://" + service.endpoint() + "/pictures/B0004.jpg");
    client().loadGenre("rock", listener);
    EXPECT_EQ(elsewhere.visits(), 0);
    EXPECT_EQ(savedFiles(),
        (std::vector<std::string>{"covers/static/rock/" + coverName("B0004"), "temp/largeImage.jpg"}));
}

}
