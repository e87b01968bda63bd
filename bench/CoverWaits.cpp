// How long the player waits on a slow or misbehaving album service, and
// how long the game takes to end when he closes its window meanwhile: the
// whole game as the tests drive it, with the shipped service settings (a
// Play may wait 60 s for its covers, a list lookup 30 s, an item lookup
// 5 s, a request that sends less than 1 KB a second for 5 s ends), the real
// clock and a local stand-in service. Each row is one wait a player meets:
// the first start's connection test, a returning player's Play, a level's
// covers, Customize Albums' OK and the store page. Prints a table, or
// nothing and exit code 1 when a wait did not end where it should.

#include "app/Application.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/EventPump.h"
#include "platform/Window.h"
#include "state/Inventory.h"
#include "support/CoversGame.h"
#include "support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Picture = AlbumService::Picture;
using Misbehaviour = AlbumService::Misbehaviour;
using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

struct Measured {
    double seconds = 0;
    // What the player got at the end of the wait.
    std::string outcome;
    bool endedRight = false;
};

struct Row {
    std::string wait;
    std::string service;
    std::function<Measured()> measure;
};

double secondsBetween(SteadyClock::time_point from, SteadyClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

std::string asinOf(const std::string& list, int album)
{
    return list.substr(0, 1) + std::to_string(1000 + album);
}

void addList(AlbumService& service, const std::string& id, int albums, Picture picture)
{
    std::vector<std::string> asins;
    for (int i = 0; i < albums; ++i) {
        const std::string asin = asinOf(id, i);
        service.addAlbum({asin, "Artist", "Title " + asin, 300, picture, true, ""});
        asins.push_back(asin);
    }
    service.addList(id, asins);
}

// Every picture takes that long to come.
void slowPictures(AlbumService& service, Milliseconds each)
{
    service.beforeEachPicture([each](const std::string&) { std::this_thread::sleep_for(each); });
}

int coversIn(const std::string& saveFolder, const std::string& folder)
{
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(saveFolder + "covers/static/" + folder, error), end;
         !error && entry != end; entry.increment(error))
        count += entry->path().extension() == ".jpg" ? 1 : 0;
    return count;
}

bool logged(const CoversGame& game, const std::string& start)
{
    for (const std::string& line : game.harness.logLines()) {
        if (line.rfind(start, 0) == 0)
            return true;
    }
    return false;
}

// The game on the real clock; the process's end is noted, not taken.
class TimedGame {
public:
    explicit TimedGame(const ApplicationHarness::Entries& properties = {})
        : game(properties)
    {
        setProcessExit([this](int code) {
            endedAt = SteadyClock::now();
            exitCode = code;
        });
    }

    void start()
    {
        game.start();
        platform::Clock::useSystem();
    }

    // The game started on a service that misbehaves so, and closed that
    // long after the next request when a close is asked for.
    void startMisbehaving(Misbehaviour misbehaviour, std::optional<Milliseconds> closeAfter)
    {
        game.service.misbehave(misbehaviour);
        start();
        if (closeAfter)
            closeAfterRequest(*closeAfter);
    }

    // The player closes the window this long after the service got its
    // first request from now on: the game's window once it has one, or
    // what a close posts while the game is still being made.
    void closeAfterRequest(Milliseconds after)
    {
        const std::size_t before = game.service.requests().size();
        const platform::Window* window = theApplication ? game.app().getWindow() : nullptr;
        closer = std::thread([this, after, before, window] {
            while (game.service.requests().size() == before)
                std::this_thread::sleep_for(Milliseconds(5));
            std::this_thread::sleep_for(after);
            closedAt = SteadyClock::now();
            if (window)
                platform::EventInjector::windowClose(*window);
            else
                platform::EventPump::postWindowDestroyed();
        });
    }

    bool gameEnded() const { return exitCode != 0; }

    // From the close to the game's end (where the real game's process
    // ends). A game that did not answer the close while it waited answers
    // it in the next turns of its loop (the close's quit message comes in
    // the turn after the close).
    Measured closeHonoured()
    {
        if (closer.joinable())
            closer.join();
        for (int turn = 0; turn < 3 && exitCode == 0; ++turn)
            game.harness.turn();
        Measured measured;
        measured.seconds = secondsBetween(closedAt, endedAt);
        measured.outcome = "the game's end";
        measured.endedRight = exitCode == 1;
        return measured;
    }

    CoversGame game;

private:
    std::thread closer;
    SteadyClock::time_point closedAt;
    SteadyClock::time_point endedAt;
    std::atomic<int> exitCode{0};
};

// Runs the wait and times it.
template <typename Work>
double timed(Work work)
{
    const SteadyClock::time_point start = SteadyClock::now();
    work();
    return secondsBetween(start, SteadyClock::now());
}

// The first start's connection test (the rare list), before the main menu.
Measured firstStart(Misbehaviour misbehaviour, std::optional<Milliseconds> closeAfter)
{
    TimedGame run(ApplicationHarness::Entries{{"cheat_skipFauxIntro", "0"}});
    CoversGame& game = run.game;
    game.service.misbehave(misbehaviour);
    platform::Clock::useSystem();
    if (closeAfter)
        run.closeAfterRequest(*closeAfter);
    Measured measured;
    measured.seconds = timed([&game] { game.harness.start(); });
    if (closeAfter)
        return run.closeHonoured();
    measured.endedRight = logged(game, "Connection test failed:");
    measured.outcome = "the connection failure screen";
    return measured;
}

// A returning player's Play: his own list's covers, then the rare records'.
Measured returningPlayersPlay(int ownAlbums, int rareAlbums, Milliseconds eachPicture)
{
    TimedGame run;
    CoversGame& game = run.game;
    addList(game.service, "MYLIST", ownAlbums, Picture::normal);
    addList(game.service, "RARELIST", rareAlbums, Picture::normal);
    slowPictures(game.service, eachPicture);
    run.start();
    game.app().getInventory()->setCustomListId("MYLIST");
    Measured measured;
    measured.seconds =
        timed([&game] { game.inPass([&game] { game.app().getCoversLoading().requestPlayersCovers(); }); });
    const std::string saveFolder = game.harness.saveFolder();
    const int stored = coversIn(saveFolder, "custom") + coversIn(saveFolder, "rare");
    const bool dialog = game.app().getCoversLoading().isWebServiceErrorShown();
    measured.outcome = (dialog ? "the service dialog, " : "the inventory screen, ") + std::to_string(stored)
        + " covers stored";
    measured.endedRight = !run.gameEnded();
    return measured;
}

// The covers of a level of rock, as the playing screen asks for them.
Measured levelCovers(int albums, Picture picture, const std::function<void(AlbumService&)>& prepare,
    std::optional<Milliseconds> closeAfter)
{
    TimedGame run;
    CoversGame& game = run.game;
    addList(game.service, "ROCKLIST", albums, picture);
    if (prepare)
        prepare(game.service);
    run.start();
    if (closeAfter)
        run.closeAfterRequest(*closeAfter);
    Measured measured;
    measured.seconds = timed([&game] {
        game.inPass([&game] { game.app().getCoversLoading().showLoadingCovers("rock", 0, true, std::nullopt); });
    });
    if (closeAfter)
        return run.closeHonoured();
    const bool dialog = game.app().getCoversLoading().isWebServiceErrorShown();
    measured.outcome = (dialog ? "the service dialog, " : "the level, ")
        + std::to_string(coversIn(game.harness.saveFolder(), "rock")) + " covers stored";
    measured.endedRight = !run.gameEnded();
    return measured;
}

// Customize Albums' OK: the list id typed is looked up.
Measured customizeAlbums(Misbehaviour misbehaviour, std::optional<Milliseconds> closeAfter)
{
    TimedGame run;
    CoversGame& game = run.game;
    run.startMisbehaving(misbehaviour, closeAfter);
    bool failed = false;
    Measured measured;
    measured.seconds = timed([&] {
        try {
            (void)game.app().getCoversLoading().testCustomListId("MYLIST");
        } catch (const std::exception&) {
            failed = true;
        }
    });
    if (closeAfter)
        return run.closeHonoured();
    measured.outcome = "\"I couldn't reach the album service\"";
    measured.endedRight = failed;
    return measured;
}

// The buy button of the collection's pages: the album's store page is
// looked up.
Measured storePage(Misbehaviour misbehaviour, std::optional<Milliseconds> closeAfter)
{
    TimedGame run;
    CoversGame& game = run.game;
    run.startMisbehaving(misbehaviour, closeAfter);
    Measured measured;
    measured.seconds = timed([&game] { game.app().getCoversLoading().openStorePage("B0001"); });
    if (closeAfter)
        return run.closeHonoured();
    measured.outcome = "the collection page, no store page";
    measured.endedRight = logged(game, "No store page for B0001");
    return measured;
}

}

// With an argument, only the rows whose wait or service holds that text.
int main(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::Browser::catchAddresses([](const std::string&) {});
    const std::string hostDown = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/cover.jpg";
    const auto emptyItems = [](std::size_t count) {
        return [count](AlbumService& service) { service.answerListsWithEmptyItems(count); };
    };
    const auto slow = [](int ms) { return [ms](AlbumService& service) { slowPictures(service, Milliseconds(ms)); }; };
    const auto level = [](int albums, Picture picture, std::function<void(AlbumService&)> prepare = {}) {
        return [=] { return levelCovers(albums, picture, prepare, std::nullopt); };
    };
    const std::string streaming = "every lookup answered at 2 KB a second, never whole";
    const std::vector<Row> rows = {
        {"first start", streaming, [] { return firstStart(Misbehaviour::streams, std::nullopt); }},
        {"first start, window closed 6 s in", streaming,
            [] { return firstStart(Misbehaviour::streams, Milliseconds(6000)); }},
        {"Play (returning player)", "own list of 30 albums, rare list of 40, each picture 1.6 s",
            [] { return returningPlayersPlay(30, 40, Milliseconds(1600)); }},
        {"a level's covers", "40 albums, each picture 1.6 s", level(40, Picture::normal, slow(1600))},
        {"a level's covers", "250 albums, each picture 0.3 s", level(250, Picture::normal, slow(300))},
        {"a level's covers", "4 pictures trickling (100 bytes a second)", level(4, Picture::neverEnds)},
        {"a level's covers", "20 pictures trickling", level(20, Picture::neverEnds)},
        {"a level's covers", "5000 empty list items (55 KB)", level(0, Picture::normal, emptyItems(5000))},
        {"a level's covers", "20000 empty list items", level(0, Picture::normal, emptyItems(20000))},
        {"a level's covers", "4 MB of empty list items", level(0, Picture::normal, emptyItems(370000))},
        {"a level's covers", "20 pictures refused: PNG served as JPEG", level(20, Picture::png)},
        {"a level's covers", "20 pictures refused: picture host down",
            level(20, Picture::normal,
                [hostDown](AlbumService& service) {
                    for (int i = 0; i < 20; ++i)
                        service.pointPictureAt(asinOf("ROCKLIST", i), hostDown);
                })},
        {"a level's covers", "20 pictures refused: time-outs (nothing ever sent)", level(20, Picture::silent)},
        {"a level's covers, window closed 2 s in", "4 pictures trickling",
            [] { return levelCovers(4, Picture::neverEnds, {}, Milliseconds(2000)); }},
        {"Customize Albums' OK", streaming, [] { return customizeAlbums(Misbehaviour::streams, std::nullopt); }},
        {"Customize Albums' OK, window closed 6 s in", streaming,
            [] { return customizeAlbums(Misbehaviour::streams, Milliseconds(6000)); }},
        {"the store page", streaming, [] { return storePage(Misbehaviour::streams, std::nullopt); }},
        {"the store page, window closed 2 s in", streaming,
            [] { return storePage(Misbehaviour::streams, Milliseconds(2000)); }},
    };
    std::vector<Measured> results;
    std::vector<Row> measuredRows;
    for (const Row& row : rows) {
        if ((row.wait + " " + row.service).find(only) == std::string::npos)
            continue;
        const Measured measured = row.measure();
        if (!measured.endedRight) {
            std::fprintf(stderr, "%s, %s: the wait did not end where it should (%s)\n", row.wait.c_str(),
                row.service.c_str(), measured.outcome.c_str());
            return 1;
        }
        results.push_back(measured);
        measuredRows.push_back(row);
    }
    std::printf("| the player's wait | the service | the player waits | then |\n|---|---|---|---|\n");
    for (std::size_t i = 0; i < measuredRows.size(); ++i)
        std::printf("| %s | %s | %.2f s | %s |\n", measuredRows[i].wait.c_str(), measuredRows[i].service.c_str(),
            results[i].seconds, results[i].outcome.c_str());
    return 0;
}
