#include "platform/HttpClient.h"
#include "support/AlbumService.h"
#include "support/CaseName.h"
#include "support/ForbiddenPlace.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>

namespace {

using platform::HttpError;
using platform::HttpLimits;
using platform::httpGet;
using platform::httpPost;

TEST(HttpClientTest, BringsBackTheStatusAndTheWholeBody)
{
    LocalHttpServer server;
    const std::string body(200000, 'x');
    server.answerWith(200, body);
    const platform::HttpResponse response = httpGet("http://" + server.endpoint() + "/onca/soap?Service=Test");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(server.requestLines(), std::vector<std::string>{"GET /onca/soap?Service=Test HTTP/1.1"});
}

bool curlLoaded()
{
    return dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

// The HTTP library and the TLS libraries behind it cost memory that a game
// playing from its bundled covers has no use for. A fresh process (the test
// runs again on its own) tells what is loaded at start.
TEST(HttpClientTest, TheHttpLibraryIsLoadedByTheFirstRequestNotAtStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool atStart = curlLoaded();
            LocalHttpServer server;
            server.answerWith(200, "ok");
            const bool answered = httpGet("http://" + server.endpoint() + "/").body == "ok";
            std::exit(!atStart && answered && curlLoaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpClientTest, AnErrorStatusIsAnAnswerNotAFailure)
{
    LocalHttpServer server;
    server.answerWith(503, "busy");
    const platform::HttpResponse response = httpGet("http://" + server.endpoint() + "/");
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.body, "busy");
}

TEST(HttpClientTest, PostsTheBodyWithItsHeaders)
{
    AlbumService server;
    const platform::HttpResponse response =
        httpPost("http://" + server.endpoint() + "/onca/soap", "<a>&amp;</a>", {"Content-Type: text/xml"});
    EXPECT_EQ(response.status, 400) << "no lookup in that body";
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].line, "POST /onca/soap HTTP/1.1");
    EXPECT_EQ(server.requests()[0].body, "<a>&amp;</a>");
}

TEST(HttpClientTest, SendsTheUserAgentItIsGiven)
{
    AlbumService server;
    server.addAlbum({"B1", "A", "T", 32, AlbumService::Picture::normal, true, ""});
    EXPECT_EQ(httpGet(server.pictureUrl("B1"), {}, "InetURL/1.0").status, 200);
    EXPECT_EQ(server.requests()[0].userAgent, "InetURL/1.0");
}

// Waiting for the body would end in the time-out instead.
TEST(HttpClientTest, AnAnnouncedLengthOverTheLimitIsRefusedBeforeTheBody)
{
    AlbumService server;
    server.addAlbum({"B1", "A", "T", 32, AlbumService::Picture::oversized, true, ""});
    HttpLimits limits;
    limits.totalTimeoutMs = 60000;
    try {
        (void)httpGet(server.pictureUrl("B1"), limits);
        FAIL() << "no failure";
    } catch (const HttpError& error) {
        EXPECT_NE(std::string(error.what()).find("is larger than 1048576 bytes"), std::string::npos) << error.what();
    }
}

TEST(HttpClientTest, RedirectsLeadToHttpOnlyAndOnlyWhenAllowed)
{
    AlbumService server;
    server.addAlbum({"B1", "A", "T", 32, AlbumService::Picture::redirectToFile, true, ""});
    EXPECT_THROW((void)httpGet(server.pictureUrl("B1")), HttpError);
    HttpLimits noRedirects;
    noRedirects.maxRedirects = 0;
    EXPECT_EQ(httpGet(server.pictureUrl("B1"), noRedirects).status, 302);
}

// A trickle far below the limit, whose own end (30 s) and the request's
// time-out (60 s) come long after the limit's one second.
TEST(HttpClientTest, ATrickleEndsAtTheLowSpeedLimit)
{
    AlbumService server;
    server.addAlbum({"B1", "A", "T", 32, AlbumService::Picture::neverEnds, true, ""});
    HttpLimits limits;
    limits.totalTimeoutMs = 60000;
    limits.lowSpeedSeconds = 1;
    try {
        (void)httpGet(server.pictureUrl("B1"), limits);
        FAIL() << "no failure";
    } catch (const HttpError& error) {
        EXPECT_NE(std::string(error.what()).find("too slow"), std::string::npos) << error.what();
    }
}

// A picture whose server never sends a byte, and limits that would wait a
// minute for it: only the caller ends the request.
class SilentPictureTest : public ::testing::Test {
public:
    SilentPictureTest()
    {
        server.addAlbum({"B1", "A", "T", 32, AlbumService::Picture::silent, true, ""});
        limits.totalTimeoutMs = 60000;
        limits.lowSpeedSeconds = 0;
    }

    AlbumService server;
    HttpLimits limits;
};

TEST_F(SilentPictureTest, ARequestEndsWhenItsCallerSaysSo)
{
    int asked = 0;
    limits.carryOn = [&asked] { return ++asked < 3; };
    EXPECT_THROW((void)httpGet(server.pictureUrl("B1"), limits), HttpError);
    EXPECT_EQ(asked, 3);
    limits.carryOn = []() -> bool { throw std::runtime_error("the caller failed"); };
    try {
        (void)httpGet(server.pictureUrl("B1"), limits);
        FAIL() << "no failure";
    } catch (const HttpError& error) {
        EXPECT_NE(std::string(error.what()).find("was ended before its answer came"), std::string::npos)
            << error.what();
    }
}

// The game answers the window's close from in there: it is asked many times
// a second, also while nothing at all arrives. A hundred asks take about two
// seconds; the bound is five times that, and still well below the half
// minute libcurl's own progress calls (about three a second on a silent
// line) would take.
TEST_F(SilentPictureTest, TheCallerIsAskedManyTimesASecondWhileNothingArrives)
{
    int asked = 0;
    limits.carryOn = [&asked] { return ++asked < 100; };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW((void)httpGet(server.pictureUrl("B1"), limits), HttpError);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0) << "seconds";
}

// The scheme is checked before anything is sent; its case does not matter.
TEST(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched)
{
    ForbiddenPlace elsewhere;
    for (const char* scheme : {"gopher", "ftp", "file", "dict", "telnet"})
        EXPECT_THROW((void)httpGet(elsewhere.address(scheme)), HttpError) << scheme;
    EXPECT_THROW((void)httpGet("http://127.0.0.1/\x07" "bell"), HttpError) << "a control character";
    EXPECT_EQ(elsewhere.visits(), 0);
    LocalHttpServer server;
    EXPECT_EQ(httpGet("HTTP://" + server.endpoint() + "/").status, 200);
    EXPECT_EQ(httpGet("Http://" + server.endpoint() + "/").status, 200);
}

// libcurl follows a redirect to ftp unless it is told the protocols it may
// use. A library older than 7.85 knows only the bitmask options: a
// stand-in that refuses the newer ones shows that those are used instead.
// A fresh process loads it (the test runs again on its own).
TEST(HttpClientTest, AnOlderLibraryIsKeptToHttpAndHttpsByTheOlderOptions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::useHttpLibrary(CURL_WITHOUT_PROTOCOL_NAMES);
            ForbiddenPlace elsewhere;
            LocalHttpServer server;
            server.answerWith(200, "answered");
            const bool answered = httpGet("http://" + server.endpoint() + "/").body == "answered";
            server.redirectTo(elsewhere.address("ftp"));
            bool refused = false;
            try {
                (void)httpGet("http://" + server.endpoint() + "/");
            } catch (const HttpError&) {
                refused = true;
            }
            std::exit(answered && refused && elsewhere.visits() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HttpClientTest, ALibraryThatCannotBeKeptToHttpAndHttpsMakesNoRequest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::useHttpLibrary(CURL_WITHOUT_PROTOCOL_OPTIONS);
            LocalHttpServer server;
            std::string message;
            try {
                (void)httpGet("http://" + server.endpoint() + "/");
            } catch (const HttpError& error) {
                message = error.what();
            }
            const bool refused = message.find("cannot be kept to http and https") != std::string::npos;
            std::exit(refused && server.requestLines().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

struct FailureCase {
    std::string name;
    std::string url;
    std::size_t maxBodyBytes;
    std::string messagePart;
};
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class HttpClientFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HttpClientFailureTest, ThrowsWithAClearMessage)
{
    LocalHttpServer server;
    server.answerWith(200, std::string(5000, 'x'));
    std::string url = GetParam().url;
    const std::string placeholder = "SERVER";
    if (const std::size_t at = url.find(placeholder); at != std::string::npos)
        url.replace(at, placeholder.size(), server.endpoint());
    HttpLimits limits;
    limits.maxBodyBytes = GetParam().maxBodyBytes;
    try {
        (void)httpGet(url, limits);
        FAIL() << "no failure";
    } catch (const HttpError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"NothingListens", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/",
            1024 * 1024, "failed"},
        FailureCase{"BodyOverTheLimit", "http://SERVER/", 4096, "larger than 4096 bytes"},
        FailureCase{"NotHttp", "file:///etc/hostname", 1024 * 1024, "failed"},
        FailureCase{"NotAnAddress", "http://", 1024 * 1024, "failed"}),
    CaseName());

}
