// How long the player waits on a misbehaving album service before the
// service error dialog comes, or before the game ends when he closes its
// window while covers load: the whole game as the tests drive it, with the
// shipped service settings (a fetch may take 60 s, a request that sends
// less than 1 KB a second for 5 s ends), the real clock and a local
// stand-in service, each misbehaviour on a level's covers. Prints a table,
// or nothing and exit code 1 when a wait did not end where it should.

#include "app/Application.h"
#include "app/MessagePump.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "support/CoversGame.h"
#include "support/LocalHttpServer.h"

#include <atomic>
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

constexpr auto closeAfter = std::chrono::seconds(2);

struct Misbehaviour {
    std::string name;
    // The list "ROCKLIST" of this many albums, with pictures of this kind.
    int albums;
    Picture picture;
    // What else the service does wrong.
    std::function<void(AlbumService&)> prepare;
    // The player closes the window while the covers load.
    bool closes = false;
};

std::string asinOf(int album)
{
    return "B" + std::to_string(1000 + album);
}

void addList(AlbumService& service, int albums, Picture picture)
{
    std::vector<std::string> asins;
    for (int i = 0; i < albums; ++i) {
        service.addAlbum({asinOf(i), "Artist", "Title " + asinOf(i), 300, picture, true, ""});
        asins.push_back(asinOf(i));
    }
    service.addList("ROCKLIST", asins);
}

struct Measured {
    double seconds = 0;
    bool endedRight = false;
};

// From the request for the level's covers to the dialog; after a close, from
// the close to the moment the game ends (where the real game's process ends:
// what the harness runs after that, the game never runs).
Measured measure(const Misbehaviour& misbehaviour)
{
    CoversGame game;
    addList(game.service, misbehaviour.albums, misbehaviour.picture);
    if (misbehaviour.prepare)
        misbehaviour.prepare(game.service);
    game.start();
    platform::Clock::useSystem();
    std::atomic<int> exitCode{0};
    Clock::time_point ended;
    setProcessExit([&](int code) {
        ended = Clock::now();
        exitCode = code;
    });
    const Application& app = game.app();
    Clock::time_point start = Clock::now();
    std::thread closer;
    if (misbehaviour.closes) {
        closer = std::thread([&app, &start] {
            std::this_thread::sleep_for(closeAfter);
            start = Clock::now();
            platform::EventInjector::windowClose(*app.getWindow());
        });
    }
    game.inPass([&game] { game.app().getCoversLoading().showLoadingCovers("rock", 0, true, std::nullopt); });
    const Clock::time_point shown = Clock::now();
    if (closer.joinable())
        closer.join();
    Measured measured;
    if (misbehaviour.closes) {
        measured.seconds = std::chrono::duration<double>(ended - start).count();
        measured.endedRight = exitCode == 1;
    } else {
        measured.seconds = std::chrono::duration<double>(shown - start).count();
        measured.endedRight = game.app().getCoversLoading().isWebServiceErrorShown() && exitCode == 0;
    }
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
    const auto emptyItems = [](std::size_t count) {
        return [count](AlbumService& service) { service.answerListsWithEmptyItems(count); };
    };
    const std::vector<Misbehaviour> misbehaviours = {
        {"4 pictures trickling (100 bytes a second)", 4, Picture::neverEnds, {}},
        {"20 pictures trickling", 20, Picture::neverEnds, {}},
        {"5000 empty list items (55 KB)", 0, Picture::normal, emptyItems(5000)},
        {"20000 empty list items", 0, Picture::normal, emptyItems(20000)},
        {"4 MB of empty list items", 0, Picture::normal, emptyItems(370000)},
        {"20 pictures refused: PNG served as JPEG", 20, Picture::png, {}},
        {"20 pictures refused: picture host down", 20, Picture::normal,
            [hostDown](AlbumService& service) {
                for (int i = 0; i < 20; ++i)
                    service.pointPictureAt(asinOf(i), hostDown);
            }},
        {"20 pictures refused: time-outs (nothing ever sent)", 20, Picture::silent, {}},
        {"window closed 2 s into 4 trickling pictures", 4, Picture::neverEnds, {}, true},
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
    std::printf("| the service | the player waits |\n|---|---|\n");
    for (const auto& [name, measured] : rows)
        std::printf("| %s | %.2f s |\n", name.c_str(), measured.seconds);
    return 0;
}
