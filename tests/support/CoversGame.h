#pragma once

#include "support/AlbumService.h"
#include "support/ApplicationHarness.h"

#include <functional>
#include <string>
#include <vector>

class Application;
class Sprite;

// The whole game in a fresh workspace, its covers service pointed at a local
// album service (cheat_offlineDemo 0), with the game's own pictures, fonts
// and layout for the covers overlay, the web-service error dialog and the
// inventory details screen. The desktop's browser is caught: the addresses
// it was asked to open are kept.
class CoversGame {
public:
    // These properties over the game's.
    explicit CoversGame(const ApplicationHarness::Entries& properties = {});
    ~CoversGame();
    CoversGame(const CoversGame&) = delete;
    CoversGame& operator=(const CoversGame&) = delete;

    // Started, with the game's window and the main menu up.
    Application& start();
    Application& app();
    Engine& engine() { return harness.engine(); }

    // Runs the work inside an idle pass, from a timer, as a screen's button
    // or a timer of the game would: the pass catches what the work throws.
    void inPass(std::function<void()> work);

    // An album the service knows and whose cover it serves ("Artist ASIN",
    // "Title ASIN"); its inventory key in that genre.
    std::string serviceAlbum(const std::string& genre, const std::string& asin);
    // A bundled cover of the genre (the index-th of its folder), in the cover
    // cache already and known to the service; its inventory key.
    std::string cachedAlbum(const std::string& genre, int index);
    // The profile "Marlowe" with these albums collected, made current.
    void collect(const std::vector<std::string>& inventoryKeys);

    // What the service was asked, request by request: the ListId of each
    // list lookup, the ItemIds of each item lookup.
    std::vector<std::string> listIdsAskedFor() const;
    std::vector<std::vector<std::string>> itemIdsAskedFor() const;

    // The sprite of that name, null when there is none.
    const Sprite* sprite(const std::string& name);
    // How many sprites of that name are registered.
    int spriteCount(const std::string& name);
    const std::vector<std::string>& openedAddresses() const { return addresses; }

    AlbumService service;
    ApplicationHarness harness;

private:
    void writeGameData(const ApplicationHarness::Entries& properties);

    std::vector<std::string> addresses;
};
