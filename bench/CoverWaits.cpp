// How long the player waits on a misbehaving album service before the
// service error dialog comes (or, after he closes the window, before the
// game ends): the whole game as the tests drive it, with the shipped
// service settings, the real clock and a local stand-in service, each
// misbehaviour on a level's covers ("rock", 20 albums). Prints a table, or
// nothing and exit code 1 when a wait did not end where it should.

#include "app/Application.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "support/CoversGame.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Picture = AlbumService::Picture;
using Clock = std::chrono::steady_clock;

constexpr int albums = 20;
constexpr auto closeAfter = std::chrono::seconds(2);

struct Misbehaviour {
    std::string name;
    // Makes the service misbehave; the list "ROCKLIST" exists.
    std::function<void(AlbumService&)> prepare;
    // The player closes the window while the covers load.
    bool closes = false;
};

void listOf(AlbumService& service, Picture picture)
{
    std::vector<std::string> asins;
    for (int i = 0; i < albums; ++i) {
        const std::string asin = "B" + std::to_string(1000 + i);
        service.addAlbum({asin, "Artist", "Title " + asin, 300, picture, true, ""});
        asins.push_back(asin);
    }
    service.addList("ROCKLIST", asins);
}

struct Measured {
    double seconds = 0;
    bool endedRight = false;
};

Measured measure(const Misbehaviour& misbehaviour)
{
    CoversGame game;
    listOf(game.service, Picture::normal);
    misbehaviour.prepare(game.service);
    game.start();
    platform::Clock::useSystem();
    const Application& app = game.app();
    std::thread closer;
    Clock::time_point start = Clock::now();
    if (misbehaviour.closes) {
        closer = std::thread([&app, &start] {
            std::this_thread::sleep_for(closeAfter);
            start = Clock::now();
            platform::EventInjector::windowClose(*app.getWindow());
        });
    }
    game.inPass([&game] { game.app().showLoadingCovers("rock", 0, true, std::nullopt); });
    const Clock::time_point end = Clock::now();
    if (closer.joinable())
        closer.join();
    // From the close, when the player closed the window.
    Measured measured;
    measured.seconds = std::chrono::duration<double>(end - start).count();
    measured.endedRight = misbehaviour.closes ? game.harness.exitCodes() == std::vector<int>{1}
                                              : game.app().isWebServiceErrorShown();
    return measured;
}

}

int main()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::Browser::catchAddresses([](const std::string&) {});
    const std::string hostDown = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/cover.jpg";
    const std::vector<Misbehaviour> misbehaviours = {
        {"every picture trickles (100 bytes a second)", [](AlbumService& s) { listOf(s, Picture::neverEnds); }},
        {"5000 empty list items (55 KB)", [](AlbumService& s) { s.answerListsWithEmptyItems(5000); }},
        {"20000 empty list items", [](AlbumService& s) { s.answerListsWithEmptyItems(20000); }},
        {"4 MB of empty list items", [](AlbumService& s) { s.answerListsWithEmptyItems(370000); }},
        {"every picture refused: PNG served as JPEG", [](AlbumService& s) { listOf(s, Picture::png); }},
        {"every picture refused: picture host down",
            [hostDown](AlbumService& s) {
                for (int i = 0; i < albums; ++i)
                    s.pointPictureAt("B" + std::to_string(1000 + i), hostDown);
            }},
        {"every picture refused: time-outs (nothing ever sent)", [](AlbumService& s) { listOf(s, Picture::silent); }},
        {"window closed 2 s into trickling pictures", [](AlbumService& s) { listOf(s, Picture::neverEnds); }, true},
    };
    std::vector<std::pair<std::string, Measured>> rows;
    for (const Misbehaviour& misbehaviour : misbehaviours) {
        const Measured measured = measure(misbehaviour);
        if (!measured.endedRight) {
            std::fprintf(stderr, "%s: the wait did not end in the dialog (or the game's end)\n",
                misbehaviour.name.c_str());
            return 1;
        }
        rows.emplace_back(misbehaviour.name, measured);
    }
    std::printf("| the service (%d albums on the level's list) | the player waits |\n|---|---|\n", albums);
    for (const auto& [name, measured] : rows)
        std::printf("| %s | %.2f s |\n", name.c_str(), measured.seconds);
    return 0;
}
