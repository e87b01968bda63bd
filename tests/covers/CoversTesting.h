#pragma once

#include "covers/AWSClient.h"
#include "covers/CoversListener.h"
#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "platform/Clock.h"
#include "support/AlbumService.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the game would see of a fetch: progress steps, list id questions and
// catalogue rescans, in order.
class RecordingListener : public CoversListener {
public:
    void startLoadingProgress(int total) override { events.push_back("start " + std::to_string(total)); }
    void advanceLoadingProgress() override { events.push_back("advance"); }
    std::string customListId() override { return ownListId; }
    void rescanCoverCatalogue(const std::string& genre) override
    {
        events.push_back("rescan " + genre);
        if (rescanFailure)
            rescanFailure();
    }
    bool keepFetching() override { return !endGame || !endGame(); }
    std::uint32_t waitStartMs() override { return waitStart.value_or(platform::Clock::tickCount()); }

    std::vector<std::string> events;
    std::string ownListId;
    std::function<void()> rescanFailure;
    // Asked whenever the fetch asks whether to go on; true ends the game.
    std::function<bool()> endGame;
    // When the player began to wait; each fetch is a wait of its own
    // without it.
    std::optional<std::uint32_t> waitStart;
};

// A workspace whose data points the covers service at a local album
// service; the client is made on first use, after the data is written. The
// main log is on.
class CoversTest : public ::testing::Test {
protected:
    CoversTest()
    {
        writeData();
        std::filesystem::create_directories(saveFolder());
        destroyDebugLogs();
        enableFlag(mainLog());
        // A request that must be answered is not given up however busy the
        // machine is; a test of a time-out sets its own, short one.
        limits.connectTimeoutMs = patientTimeOutMs;
        limits.itemLookupTimeoutMs = patientTimeOutMs;
        limits.listLookupTimeoutMs = patientTimeOutMs;
        limits.imageTimeoutMs = patientTimeOutMs;
        limits.lowSpeedSeconds = patientTimeOutMs / 1000;
    }
    ~CoversTest() override { destroyDebugLogs(); }

    // The main log's messages, without their ticks.
    static std::vector<std::string> logLines()
    {
        std::ifstream file(saveFolder() / "log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line.substr(line.find(": ") + 2));
        return lines;
    }

    // Whether a line of the main log begins with the text.
    static bool logged(const std::string& start)
    {
        const std::vector<std::string> lines = logLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    static constexpr long patientTimeOutMs = 60000;

    // The data tables are read again on next use; `leaveOut` is a property
    // to leave out.
    void writeData(const TempWorkspace::Entries& extra = {}, const std::string& leaveOut = "")
    {
        TempWorkspace::Entries properties = {
            {"cheat_offlineDemo", "0"},
            {"cheat_dontDownloadCovers", "0"},
            {"folder_all_covers", "covers\\"},
            {"aws_endpoint", service.endpoint()},
            {"listID_rare", "RARELIST"},
            {"listID_rock", "ROCKLIST"},
            {"listID_jazz", "JAZZLIST"},
            {"aws_fetchDeadline_ms", "60000"},
        };
        for (const auto& [name, value] : extra)
            properties[name] = value;
        properties.erase(leaveOut);
        workspace.writeMinimalData(properties);
        ResourceManager::destroyInstance();
    }

    AWSClient& client()
    {
        if (!theClient)
            theClient = std::make_unique<AWSClient>(limits);
        return *theClient;
    }

    static std::filesystem::path saveFolder() { return getSaveFolder(); }

    // Every regular file under the save folder, relative to it, sorted.
    static std::vector<std::string> savedFiles()
    {
        std::vector<std::string> files;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator entry(saveFolder(), error), end; entry != end;
             entry.increment(error)) {
            if (entry->is_regular_file() && entry->path().filename() != "log.txt")
                files.push_back(std::filesystem::relative(entry->path(), saveFolder()).string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    static void writeSaved(const std::string& relativePath, const std::string& content = "old")
    {
        const std::filesystem::path path = saveFolder() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static void ageSaved(const std::string& relativePath, std::chrono::hours age)
    {
        const std::filesystem::path path = saveFolder() / relativePath;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
    }

    AlbumService::Album album(const std::string& asin, AlbumService::Picture picture = AlbumService::Picture::normal)
    {
        AlbumService::Album added{asin, "Artist " + asin, "Title " + asin, 300, picture, true, ""};
        service.addAlbum(added);
        return added;
    }

    // The name an album of the service gets in the cache.
    static std::string coverName(const std::string& asin)
    {
        return "Artist " + asin + " - Title " + asin + " - " + asin + ".jpg";
    }

    // The message of the AWSException the work throws ("" when none).
    template <typename Work>
    static std::string failureOf(Work work)
    {
        try {
            work();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    AlbumService service;
    TempWorkspace workspace;
    ServiceLimits limits;
    RecordingListener listener;

private:
    std::unique_ptr<AWSClient> theClient;
};
