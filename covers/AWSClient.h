#pragma once

#include "covers/SoapReply.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CoversListener;
class FetchDeadline;
class RequestWaitListener;
namespace platform {
struct HttpLimits;
}

// How long the service may take, how slow it may send and how much. The
// defaults are the game's; tests shorten them. A whole fetch has its own
// time besides (the property aws_fetchDeadline_ms).
struct ServiceLimits {
    long connectTimeoutMs = 5000;
    long itemLookupTimeoutMs = 5000;
    long listLookupTimeoutMs = 30000;
    long imageTimeoutMs = 30000;
    // Slower than this for that many seconds on end ends a request.
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 5;
    std::size_t maxReplyBytes = 4 * 1024 * 1024;
    std::size_t maxImageBytes = 4 * 1024 * 1024;
    // The albums of a list walked at most; the rest are not fetched.
    int maxListItems = 250;
};

// The game's client of the album web service (at the property aws_endpoint,
// "host:port"): item and list lookups over SOAP, the reply walk, cover
// downloads into the cover cache, its clean-up, and the two fetches the
// game calls while its loading overlay shows. Everything blocks the one
// thread it runs on.
class AWSClient {
public:
    // Unless cheat_offlineDemo is set, cleans the whole cover cache (the
    // folder_all_covers of the save folder) by age.
    explicit AWSClient(const ServiceLimits& limits = {});

    // Told of every request's wait (none when null): the game answers the
    // window meanwhile, and a wait ends when the player ends the game.
    void listenToWaits(RequestWaitListener* listener) { waitListener = listener; }

    // Requests. std::runtime_error "Unable to connect to Amazon server." when
    // no complete answer came, "Unable to create SOAP reader." when it holds
    // a SOAP fault; SoapError when it is no SOAP envelope.
    [[nodiscard]] std::unique_ptr<SoapReply> itemLookup(const std::vector<std::string>& keys);
    [[nodiscard]] std::unique_ptr<SoapReply> listLookup(const std::string& listId);
    // A list lookup of listID_rare; any failure leaves it.
    void testConnection();

    // The reply walk. A missing element the walk needs is a SoapError; the
    // getters with a fall-back text never fail. Texts come back in the
    // game's 8-bit code page.
    ReplyNode findItem(const SoapReply& reply, const std::string& asin) const;
    std::string getAsin(ReplyNode item) const;
    std::string getArtist(ReplyNode item) const;
    std::string getTitle(ReplyNode item) const;
    // std::runtime_error "Unable to find image url tag." without any image.
    std::string getImageUrl(ReplyNode item) const;
    std::string getDetailPageUrlOf(ReplyNode item) const;
    int countListItems(const SoapReply& reply) const;
    // Null when the list ends before the index.
    ReplyNode getListItem(const SoapReply& reply, int index) const;
    static std::string genreOfKey(const std::string& key);
    // The store page of an album, looked up by its ASIN; only an http or
    // https address is handed out.
    std::string getDetailPageUrl(const std::string& asin);

    // Makes sure covers/(rare|static)/GENRE/"artist - title - ASIN.jpg"
    // exists: a cached cover is kept when it reads as a whole picture (a
    // damaged one is deleted, logged and fetched again), a missing one
    // downloaded from an http or https address, shrunk to 115 by 115 and
    // stored whole. std::runtime_error when it cannot be, without writing:
    // a name longer than a file name may be is refused (logged). When this
    // computer keeps it from being stored (a folder that is a link or lies
    // below one, a full disk, a folder that refuses it) the failure is a
    // CoverStorageError with the system's reason, logged, and nothing half
    // written stays.
    void downloadCover(const std::string& imageUrl, const std::string& artist, const std::string& title,
        const std::string& genre, const std::string& asin, bool rare);

    // Clean-up: stale covers (written before the same minute of yesterday)
    // go, and with a key list so do covers of ASINs not on it (a cover's
    // ASIN: the text after the second "- " of its name without ".jpg").
    // Only ".jpg" regular files strictly inside the cover cache are ever
    // deleted; links are neither followed nor deleted.
    static bool isStale(const std::tm& written, const std::tm& now);
    static bool isStale(std::filesystem::file_time_type lastWrite);
    static bool isUnlisted(const std::string& fileName, const std::vector<std::string>* keys);
    // A folder outside the cover cache, or reached through a link, is not
    // cleaned: that is logged and the game goes on. std::runtime_error
    // "FindNextFile error." for a listing that breaks off.
    void cleanFolder(const std::string& folder, const std::vector<std::string>* keys);
    void cleanGenreFolder(const std::string& genre, const std::vector<std::string>& keys);

    // The fetches. Each album that fails is skipped; the progress advances
    // once per album either way. A list is walked up to maxListItems albums.
    // The fetches of one wait (the listener tells when it began) take at
    // most aws_fetchDeadline_ms together, on the game's clock: once that
    // has run out nothing more is fetched, and the game plays with the
    // covers stored. Every other failure is an AWSException whose message
    // begins "Unable to download AWS data:" (or, for the catalogue's
    // rescan, "Unable to load genre images:"); so is a fetch that the
    // listener ends, and a genre or rare list that leaves its folder
    // without a cover to deal (its localFailure then says when this
    // computer kept the covers from being stored).
    void downloadCovers(const std::vector<std::string>& keys, CoversListener& listener);
    void loadGenre(const std::string& genre, CoversListener& listener);
    // Their working parts: AWSException "An error occurred while contacting
    // Amazon Web Services: ..." or "An unknown error occurred ...".
    void fetchCovers(const std::vector<std::string>& keys, CoversListener& listener);
    void fetchGenreList(const std::string& genre, CoversListener& listener);

private:
    // A request never starts in the millisecond of the one before.
    void waitForNewMillisecond();
    [[nodiscard]] std::unique_ptr<SoapReply> send(const std::string& envelope, long timeoutMs) const;
    [[nodiscard]] std::string downloadImage(const std::string& url) const;
    // A request's limits; while it waits it asks the game and the running
    // fetch whether to go on.
    platform::HttpLimits waitingLimits(long timeoutMs, std::size_t maxBytes, long maxRedirects) const;
    bool keepRequestWaiting() const;
    // The running fetch ends here when it is to end.
    void checkRunningFetch() const;
    bool isCachedCoverWhole(const std::string& path) const;
    void fetchCoversOfKeys(const std::vector<std::string>& keys, CoversListener& listener);
    void fetchCoverOfKey(const SoapReply& reply, const std::string& key);
    void fetchGenreCovers(const std::string& genre, CoversListener& listener);
    std::vector<std::string> walkList(const SoapReply& reply, const std::string& genre, CoversListener& listener,
        FetchDeadline& deadline, std::string& localFailure);
    // The album's ASIN listed; its cover downloaded when asked.
    void fetchListItem(ReplyNode item, const std::string& genre, std::vector<std::string>& asins, bool download);
    // The covers a genre's folder holds for the game to deal.
    static bool hasCoverToDeal(const std::string& genre);
    ReplyNode firstListChild(const SoapReply& reply) const;
    void cleanEntries(const std::filesystem::path& folder, const std::vector<std::string>* keys);

    ServiceLimits limits;
    std::uint32_t lastRequestTime;
    // The fetch under way, if any: its time bounds every request it makes.
    FetchDeadline* runningFetch = nullptr;
    RequestWaitListener* waitListener = nullptr;
};

// The item id of an item key "ASIN-genre": the text before the first "-".
std::string itemIdOfKey(const std::string& key);
