#include "covers/AWSException.h"
#include "covers/CoversTesting.h"
#include "platform/Clock.h"
#include "support/CaseName.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Picture = AlbumService::Picture;
using Misbehaviour = AlbumService::Misbehaviour;

const std::string downloadPrefix = "Unable to download AWS data:";
const std::string servicePrefix = "An error occurred while contacting Amazon Web Services: ";
const std::string unknownServiceFailure = "An unknown error occurred while contacting Amazon Web Services.";

class FetchTest : public CoversTest {
protected:
    std::vector<std::string> progress(int albums) const
    {
        std::vector<std::string> events = {"start " + std::to_string(albums)};
        events.insert(events.end(), static_cast<std::size_t>(albums), "advance");
        return events;
    }

    std::size_t pictureRequests() const
    {
        std::size_t count = 0;
        for (const std::string& line : service.requestLines())
            count += line.rfind("GET /pictures/", 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> listIdsAskedFor() const
    {
        std::vector<std::string> ids;
        for (const AlbumService::Request& request : service.requests()) {
            const std::size_t start = request.body.find("<ListId>");
            if (start != std::string::npos)
                ids.push_back(request.body.substr(start + 8, request.body.find("</ListId>") - start - 8));
        }
        return ids;
    }
};

TEST_F(FetchTest, AGenreListStoresEachAlbumAndDropsWhatItNoLongerNames)
{
    for (const char* asin : {"B0001", "B0002", "B0003", "B0004", "B0005"})
        album(asin);
    AlbumService::Album noImage = album("B0003");
    noImage.hasImageElement = false;
    service.addAlbum(noImage);
    service.addList("ROCKLIST", {"B0001", "B0002", "B0003", "B0004", "B0005"});
    writeSaved("covers/static/rock/" + coverName("B0003"));
    writeSaved("covers/static/rock/" + coverName("B0009"));
    writeSaved("covers/static/rock/" + coverName("B0005"), "cached");

    client().loadGenre("rock", listener);

    std::vector<std::string> expectedEvents = progress(5);
    expectedEvents.push_back("rescan rock");
    EXPECT_EQ(listener.events, expectedEvents);
    std::vector<std::string> expectedFiles;
    for (const char* asin : {"B0001", "B0002", "B0004", "B0005"})
        expectedFiles.push_back("covers/static/rock/" + coverName(asin));
    expectedFiles.push_back("temp/largeImage.jpg");
    EXPECT_EQ(savedFiles(), expectedFiles);
    EXPECT_EQ(pictureRequests(), 3u) << "the cached cover is not fetched";
    EXPECT_EQ(listIdsAskedFor(), std::vector<std::string>{"ROCKLIST"});
}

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
    EXPECT_NE(service.requests().front().body.find(ids), std::string::npos);
}

TEST_F(FetchTest, AKeyThatFailsIsSkippedAndStillCounted)
{
    album("B0001");
    album("B0002", Picture::truncated);
    client().downloadCovers({"B0404-rock", "B0002-rock", "B0001-../..", "B0001-rock"}, listener);
    EXPECT_EQ(listener.events, progress(4));
    EXPECT_EQ(savedFiles(),
        (std::vector<std::string>{"covers/static/rock/" + coverName("B0001"), "temp/largeImage.jpg"}));
}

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
    writeData({{"cheat_dontDownloadCovers", "1"}});
    client().downloadCovers({"B0001-rock"}, listener);
    client().loadGenre("rock", listener);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(listener.events.empty()) << "not even a rescan";
}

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

struct ServiceFailureCase {
    std::string name;
    Misbehaviour misbehaviour;
    std::string message;
};
void PrintTo(const ServiceFailureCase& failure, std::ostream* out) { *out << failure.name; }

class FetchFailureTest : public FetchTest, public ::testing::WithParamInterface<ServiceFailureCase> {};

// Covers already stored stay; the clean-up and the rescan do not run.
TEST_P(FetchFailureTest, EndsInTheWrappedMessage)
{
    // Only the reply that never ends waits for the time-outs.
    if (GetParam().misbehaviour == Misbehaviour::neverEnds) {
        limits.itemLookupTimeoutMs = 300;
        limits.listLookupTimeoutMs = 300;
    }
    album("B0001");
    service.addList("ROCKLIST", {"B0001"});
    writeSaved("covers/static/rock/" + coverName("B0009"));
    service.misbehave(GetParam().misbehaviour);
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }), GetParam().message);
    EXPECT_EQ(failureOf([&] { client().downloadCovers({"B0001-rock"}, listener); }), GetParam().message);
    EXPECT_EQ(savedFiles(), std::vector<std::string>{"covers/static/rock/" + coverName("B0009")});
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "rescan rock"), 0);
}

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
    writeData({{"aws_endpoint", "127.0.0.1:" + std::to_string(LocalHttpServer::closedPort())}});
    EXPECT_EQ(failureOf([&] { client().loadGenre("rock", listener); }),
        downloadPrefix + servicePrefix + "Unable to connect to Amazon server.");
}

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
    const std::vector<Picture> bad = {Picture::truncated, Picture::cutOff, Picture::huge, Picture::redirectToFile,
        Picture::oversized, Picture::missing};
    std::vector<std::string> list;
    for (std::size_t i = 0; i < bad.size(); ++i)
        list.push_back(album("B010" + std::to_string(i), bad[i]).asin);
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
    limits.imageTimeoutMs = 300;
    album("B0100", Picture::neverEnds);
    album("B0200");
    writeSaved("covers/static/rock/" + coverName("B0200"), "cached");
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
    service.addAlbum({"B0001", "../../../../etc", "x/../../y", 300, Picture::normal, true, ""});
    service.addAlbum({"B0002", "AC\\DC\x01\x1f", "Back\tin\nBlack", 300, Picture::normal, true, ""});
    service.addAlbum(
        {"B0003", "Bj\xC3\xB6rk", "Hom\xC3\xA9genic \xE2\x82\xAC \xE4\xB8\xAD", 300, Picture::normal, true, ""});
    service.addList("ROCKLIST", {"B0001", "B0002", "B0003"});
    client().loadGenre("rock", listener);
    EXPECT_EQ(savedFiles(), (std::vector<std::string>{
        "covers/static/rock/.. .. .. .. etc - x .. .. y - B0001.jpg",
        "covers/static/rock/AC DC   - Back in Black - B0002.jpg",
        "covers/static/rock/Bj\xF6rk - Hom\xE9genic \x80  - B0003.jpg",
        "temp/largeImage.jpg"}));
}

}
