/*
 * Talks to the album web service over SOAP and keeps the on-disk cover cache in step with it. A
 * fetch starts at downloadCovers or loadGenre, passes through layers that wrap each failure in a
 * prefixed AWSException, and builds an item or list lookup. It then walks the reply for each album
 * and downloads, shrinks and stores that album's cover. While a fetch runs, runningFetch points at
 * its FetchDeadline, so every request's time-out and wait callback are cut to what the fetch has
 * left. Clean-up deletes stale or unlisted covers, but only inside the cover cache.
 */
#include "covers/AWSClient.h"

#include "covers/AWSException.h"
#include "covers/CacheDayRule.h"
#include "covers/CoverCache.h"
#include "covers/CoverImage.h"
#include "covers/CoverStorageError.h"
#include "covers/CoversListener.h"
#include "covers/FetchDeadline.h"
#include "covers/JpegCheck.h"
#include "covers/RequestWaitScope.h"
#include "covers/SoapEnvelope.h"
#include "covers/SoapError.h"
#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "platform/WebAddress.h"
#include "state/Inventory.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const std::string servicePath = "/onca/soap?Service=AWSECommerceService";
const std::string envelopePrefix = "ENV-SOAP";
const std::string associateTag = "xnzaqoodaidb-09";
const std::string accessKey = "0917032QG98CPB4YDI05";
const std::string listType = "Listmania";
const std::string imageAgent = "InetURL/1.0";
// Used once, to start lastRequestTime this far before the client's creation, so the first request
// never waits for a new tick.
constexpr std::uint32_t firstRequestSpacingMs = 1000;
// One item lookup carries at most this many keys; fetchCoversOfKeys refuses more before sending
// anything.
constexpr std::size_t maxKeysPerLookup = 10;
constexpr int coverQuality = 100;
// Only image downloads follow redirects; SOAP posts pass 0.
constexpr long maxImageRedirects = 3;
// The longest file name the file systems the game runs on take.
constexpr std::size_t maxFileNameBytes = 255;
// A SOAP fault comes back with the status 500.
constexpr long faultStatus = 500;

// The message for any request that brought back no usable complete answer, whatever the transport
// or status reason.
const std::string connectionFailure = "Unable to connect to Amazon server.";
const std::string faultFailure = "Unable to create SOAP reader.";

void log(const std::string& line)
{
    mainLog().writeString(line);
}

// Only 2xx counts as success; the 500 of a fault is handled on its own in send.
bool isSuccess(long status)
{
    return status >= 200 && status < 300;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A character the fonts lack keeps its place as a blank: a title wholly in
// another script is no empty title.
std::string fromWeb(const std::string& text)
{
    return platform::toWindows1252(text, platform::Unmappable::blank);
}

// The reason is logged before it is thrown, so it shows in the log even when a caller swallows the
// exception.
[[noreturn]] void refuseLogged(const std::string& reason)
{
    log(reason);
    throw std::runtime_error(reason);
}

// This computer, not the service, kept the cover from being stored: the
// log names the cover, the reason says what refused it.
[[noreturn]] void failStoring(const std::string& path, const std::string& logged, const std::string& reason)
{
    const std::string message = "Not storing the cover " + path + ": " + logged;
    log(message);
    throw CoverStorageError(message, reason);
}

// A write the cover needs: its failure says the system's reason.
template <typename Write>
void writeForCover(const std::string& path, Write write)
{
    try {
        write();
    } catch (const CoverStorageError& error) {
        failStoring(path, error.reason(), error.reason());
    }
}

// A request's limits: its own time-out cut to what is left of the running
// fetch's time.
platform::HttpLimits requestLimits(const ServiceLimits& service, const FetchDeadline* fetch, long timeoutMs,
    std::size_t maxBytes, long maxRedirects)
{
    platform::HttpLimits http;
    http.totalTimeoutMs = fetch ? fetch->requestTimeoutMs(timeoutMs) : timeoutMs;
    http.connectTimeoutMs = std::min(service.connectTimeoutMs, http.totalTimeoutMs);
    http.lowSpeedBytesPerSecond = service.lowSpeedBytesPerSecond;
    http.lowSpeedSeconds = service.lowSpeedSeconds;
    http.maxBodyBytes = maxBytes;
    http.maxRedirects = maxRedirects;
    return http;
}

// Makes the fetch the client's running one for as long as it lasts.
class RunningFetch {
public:
    RunningFetch(FetchDeadline*& running, FetchDeadline& fetch)
        : running(running)
    {
        running = &fetch;
    }
    ~RunningFetch() { running = nullptr; }
    RunningFetch(const RunningFetch&) = delete;
    RunningFetch& operator=(const RunningFetch&) = delete;

private:
    FetchDeadline*& running;
};

std::uint32_t fetchTimeMs()
{
    // A property of 0 or below is raised to 1 ms, so a deadline never starts with no time at all.
    return static_cast<std::uint32_t>(std::max(1, propertyInt("aws_fetchDeadline_ms")));
}

// Opens the envelope and body that every request closes with two final endElement calls after its
// own element.
void startRequest(SoapEnvelope& request)
{
    request.startEnvelope(envelopePrefix);
    request.startBody(envelopePrefix);
}

void writeCredentials(SoapEnvelope& request)
{
    request.writeElement("AssociateTag", associateTag);
    request.writeElement("SubscriptionId", accessKey);
    request.writeElement("ResponseGroup", "Small");
    request.writeElement("ResponseGroup", "Images");
}

// A std::exception's message after the prefix, any other failure as the
// fixed text: the two ways each level of the fetches reports. A cover this
// computer could not store stays a local failure on the way out.
template <typename Work>
void reportFailures(Work work, const std::string& prefix, const std::string& unknown)
{
    try {
        work();
    } catch (const AWSException& error) {
        throw AWSException(prefix + error.what(), error.localFailure());
    } catch (const CoverStorageError& error) {
        throw AWSException(prefix + error.what(), error.reason());
    } catch (const std::exception& error) {
        throw AWSException(prefix + error.what());
    } catch (...) {
        throw AWSException(unknown);
    }
}

void reportDownloadFailures(const std::function<void()>& work)
{
    // This prefix has no space after the colon, unlike the service prefix.
    reportFailures(work, "Unable to download AWS data:", "Unable to download AWS data: unknown error");
}

void reportServiceFailures(const std::function<void()>& work)
{
    reportFailures(work, "An error occurred while contacting Amazon Web Services: ",
        "An unknown error occurred while contacting Amazon Web Services.");
}

// The lookup's answer, or null when the fetch's time ran out before it came
// (which is logged).
template <typename Lookup>
std::unique_ptr<SoapReply> answerInTime(Lookup lookup, FetchDeadline& deadline)
{
    try {
        return lookup();
    } catch (...) {
        if (!deadline.ranOutOfTime())
            throw;
    }
    deadline.logOutOfTime();
    return nullptr;
}

// Names skipped when recursing. Such a folder then fails the regular-file test in cleanEntries, so
// nothing inside it is touched.
bool isIgnoredFolder(const std::string& name)
{
    return name == "." || name == ".." || name == ".svn" || name == ".cvs";
}

}

// The start value makes the first waitForNewMillisecond call return at once. The clean-up here
// passes no key list, so only covers judged stale by age are deleted.
AWSClient::AWSClient(const ServiceLimits& limits)
    : limits(limits)
    , lastRequestTime(platform::Clock::tickCount() - firstRequestSpacingMs)
{
    if (propertyInt("cheat_offlineDemo") == 0)
        cleanFolder(getSaveFolder() + resources().getProperty("folder_all_covers"), nullptr);
}

// Each key is reduced to its item id, so a genre suffix never reaches the service. The three
// endElement calls close ItemLookup, the body and the envelope, in that order.
std::unique_ptr<SoapReply> AWSClient::itemLookup(const std::vector<std::string>& keys)
{
    SoapEnvelope request;
    startRequest(request);
    request.startElement("ItemLookup");
    for (const std::string& key : keys)
        request.writeElement("ItemId", itemIdOfKey(key));
    writeCredentials(request);
    request.endElement();
    request.endElement();
    request.endElement();
    return send(request.xml(), limits.itemLookupTimeoutMs);
}

std::unique_ptr<SoapReply> AWSClient::listLookup(const std::string& listId)
{
    // The log lines are fixed texts that trace the steps. The request built is the same as
    // itemLookup's apart from the ListLookup element and its list fields.
    log("Downloading list:" + listId);
    log("Created Connector Successfully");
    log("Connecting.");
    log("Beginning Message.");
    log("Creating SOAP Serializer.");
    SoapEnvelope request;
    log("Initalizing SOAP.");
    log("Starting Envelope.");
    request.startEnvelope(envelopePrefix);
    log("Starting Body.");
    request.startBody(envelopePrefix);
    log("Creating body.");
    request.startElement("ListLookup");
    request.writeElement("ListType", listType);
    request.writeElement("ListId", listId);
    writeCredentials(request);
    request.endElement();
    log("Ending Body.");
    request.endElement();
    log("Ending Enveloper.");
    request.endElement();
    log("Ending Message.");
    return send(request.xml(), limits.listLookupTimeoutMs);
}

void AWSClient::testConnection()
{
    log("Testing SOAP.");
    (void)listLookup(resources().getProperty("listID_rare"));
    log("Finished Testing SOAP.");
}

// Order of checks, by status. A transport failure, or a status that is neither 2xx nor 500, gives
// connectionFailure. When the body does not parse, a 500 gives connectionFailure and a 2xx
// rethrows the SoapError. A parsed fault gives faultFailure whatever the status. A 500 without a
// fault gives connectionFailure.
std::unique_ptr<SoapReply> AWSClient::send(const std::string& envelope, long timeoutMs) const
{
    const std::string url = "http://" + resources().getProperty("aws_endpoint") + servicePath;
    // Checked before sending, so a fetch that has already run out sends nothing.
    checkRunningFetch();
    platform::HttpResponse response;
    try {
        const RequestWaitScope wait(waitListener);
        response = platform::httpPost(url, envelope, {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"\""},
            waitingLimits(timeoutMs, limits.maxReplyBytes, 0));
    } catch (const platform::HttpError&) {
        // A transport failure caused by the fetch ending surfaces as the fetch's own error rather
        // than as a connection failure.
        checkRunningFetch();
        throw std::runtime_error(connectionFailure);
    }
    if (!isSuccess(response.status) && response.status != faultStatus)
        throw std::runtime_error(connectionFailure);
    std::unique_ptr<SoapReply> reply;
    try {
        reply = SoapReply::parse(response.body);
    } catch (const SoapError&) {
        if (!isSuccess(response.status))
            throw std::runtime_error(connectionFailure);
        throw;
    }
    if (reply->hasFault())
        throw std::runtime_error(faultFailure);
    if (!isSuccess(response.status))
        throw std::runtime_error(connectionFailure);
    return reply;
}

ReplyNode AWSClient::findItem(const SoapReply& reply, const std::string& asin) const
{
    ReplyNode items = SoapReply::siblingNamed(reply.resultNode(), "Items");
    // The loop has no exit of its own. It ends at the matching item, or at the SoapError that
    // siblingNamed gives when no further Item follows.
    for (ReplyNode node = items->FirstChildElement();; node = node->NextSiblingElement()) {
        node = SoapReply::siblingNamed(node, "Item");
        // An item without an ASIN cannot be the one asked for.
        ReplyNode itemAsin = SoapReply::findChild(node, "ASIN");
        if (itemAsin && SoapReply::text(itemAsin) == asin)
            return node;
    }
}

std::string AWSClient::getAsin(ReplyNode item) const
{
    ReplyNode asin = SoapReply::findChild(item, "ASIN");
    return asin ? fromWeb(SoapReply::text(asin)) : "Unknown ASIN";
}

std::string AWSClient::getArtist(ReplyNode item) const
{
    ReplyNode attributes = SoapReply::findChild(item, "ItemAttributes");
    // The first present element wins, in this order; an empty text is still returned.
    for (const char* name : {"Artist", "Author", "Creator"}) {
        if (ReplyNode found = SoapReply::findChild(attributes, name))
            return fromWeb(SoapReply::text(found));
    }
    return "Unknown artist";
}

std::string AWSClient::getTitle(ReplyNode item) const
{
    ReplyNode title = SoapReply::findChild(SoapReply::findChild(item, "ItemAttributes"), "Title");
    return title ? fromWeb(SoapReply::text(title)) : "Unknown album";
}

std::string AWSClient::getImageUrl(ReplyNode item) const
{
    // The largest available size is tried first. An image element without a URL is a SoapError and
    // does not fall back to a smaller size.
    for (const char* name : {"LargeImage", "MediumImage", "SmallImage"}) {
        if (ReplyNode image = SoapReply::findChild(item, name))
            return SoapReply::text(SoapReply::childNamed(image, "URL"));
    }
    throw std::runtime_error("Unable to find image url tag.");
}

std::string AWSClient::getDetailPageUrlOf(ReplyNode item) const
{
    return SoapReply::text(SoapReply::childNamed(item, "DetailPageURL"));
}

ReplyNode AWSClient::firstListChild(const SoapReply& reply) const
{
    ReplyNode lists = SoapReply::siblingNamed(reply.resultNode(), "Lists");
    // Steps into the first element inside Lists/List, which is where both the count and the index
    // walk begin.
    return SoapReply::childNamed(lists, "List")->FirstChildElement();
}

// The count ends at a ListItem without a next sibling: a list whose last
// child is something else runs off its end and fails.
int AWSClient::countListItems(const SoapReply& reply) const
{
    int count = 0;
    ReplyNode node = firstListChild(reply);
    // A do-while, so a list with at least one ListItem counts at least one and never returns 0.
    do {
        node = SoapReply::siblingNamed(node, "ListItem")->NextSiblingElement();
        ++count;
    } while (node);
    return count;
}

// Only the ListItem at the index is looked into, so a malformed one fails
// that album alone.
ReplyNode AWSClient::getListItem(const SoapReply& reply, int index) const
{
    // Each call walks from the start of the list, so walking every index costs time quadratic in
    // the list length.
    ReplyNode node = firstListChild(reply);
    for (int number = 0;; ++number) {
        ReplyNode listItem = SoapReply::siblingNamed(node, "ListItem");
        if (number >= index) {
            ReplyNode item = SoapReply::childNamed(listItem, "Item");
            // An item without an ASIN is no album.
            SoapReply::childNamed(item, "ASIN");
            return item;
        }
        node = listItem->NextSiblingElement();
        if (!node)
            return nullptr;
    }
}

std::string itemIdOfKey(const std::string& key)
{
    // Example: "B000-rock" gives "B000"; a key without a hyphen is returned whole.
    return key.substr(0, key.find('-'));
}

std::string AWSClient::genreOfKey(const std::string& key)
{
    const std::size_t hyphen = key.find('-');
    // Example: "B000-rockRARE" gives "rockRARE"; with no hyphen the whole key comes back as the
    // genre.
    return hyphen == std::string::npos ? key : key.substr(hyphen + 1);
}

std::string AWSClient::getDetailPageUrl(const std::string& asin)
{
    // The "-nogenre" suffix gives the ASIN the key shape itemLookup expects; it is stripped again
    // before sending.
    const std::unique_ptr<SoapReply> reply = itemLookup({asin + "-nogenre"});
    const std::string url = getDetailPageUrlOf(findItem(*reply, asin));
    if (!platform::isWebAddress(url))
        throw std::runtime_error("The store page address " + url + " is not an http or https address.");
    return url;
}

void AWSClient::downloadCover(const std::string& imageUrl, const std::string& artist, const std::string& title,
    const std::string& genre, const std::string& asin, bool rare)
{
    // Checked first, so a bad genre never forms a path.
    if (!isCoverFolderName(genre))
        throw std::runtime_error("No cover folder for the genre \"" + genre + "\".");
    const std::string folder = coversRoot() + (rare ? "rare/" : "static/") + genre + "/";
    const std::string name = coverFileName(artist, title, asin);
    if (name.size() > maxFileNameBytes)
        refuseLogged("Not storing the cover " + name + ": its name is longer than a file name may be.");
    const std::string path = folder + name;
    // Only a whole cached cover ends the call early. A damaged one has been removed by
    // isCachedCoverWhole and is downloaded again.
    if (fileExists(path) && isCachedCoverWhole(path))
        return;
    const std::string scratchFolder = getSaveFolder() + "temp";
    // Checked before any download, so a refused folder costs no network traffic.
    if (!isInsideCoverCache(folder) || isLink(platform::normalisePath(scratchFolder)))
        failStoring(path, "its folder is a link or lies below one.", folder + " is a link or lies below one.");
    const std::string image = downloadImage(imageUrl);
    std::error_code error;
    // Errors here are not acted on; a folder that could not be made shows up as the following
    // write's CoverStorageError.
    fs::create_directories(scratchFolder, error);
    const std::string scratch = scratchFolder + "/largeImage.jpg";
    // The image goes through a scratch file because the decoder reads from a file.
    writeForCover(path, [&] { writeWholeFile(scratch, image); });
    CoverImage cover = CoverImage::fromJpegFile(scratch);
    cover.shrinkToCover();
    const std::string jpeg = cover.toJpeg(coverQuality);
    fs::create_directories(folder, error);
    // The cover is written through a part file and then replaced, so the final path never holds a
    // half-written cover.
    writeForCover(path, [&] { replaceFile(path, jpeg, folder + "cover.part"); });
}

// Read back as a download is read: a cover cut short or damaged on disk is
// fetched again rather than dealt with a grey half.
bool AWSClient::isCachedCoverWhole(const std::string& path) const
{
    try {
        (void)CoverImage::fromJpegFile(platform::resolvePath(path).string());
        return true;
    } catch (const std::runtime_error& error) {
        removeDamagedCover(path, error.what());
        return false;
    }
}

// The whole image or an exception: a cut-off or foreign picture never
// reaches the decoder.
std::string AWSClient::downloadImage(const std::string& url) const
{
    checkRunningFetch();
    platform::HttpResponse response;
    try {
        const RequestWaitScope wait(waitListener);
        response = platform::httpGet(url, waitingLimits(limits.imageTimeoutMs, limits.maxImageBytes, maxImageRedirects),
            imageAgent);
    } catch (const platform::HttpError&) {
        checkRunningFetch();
        // A transport failure that is not the fetch ending is rethrown unchanged as the HttpError.
        throw;
    }
    // A picture that came once the time had run out is given up as well:
    // the fetch ends where its time does.
    checkRunningFetch();
    if (!isSuccess(response.status))
        throw std::runtime_error("The image " + url + " answered with HTTP status " + std::to_string(response.status)
            + ".");
    // The header and end-marker checks come last, after status and time, so only a complete JPEG
    // body is returned.
    checkJpegHeader(response.body, url);
    if (!jpegEndsComplete(response.body))
        throw std::runtime_error("The image " + url + " is cut short.");
    return std::move(response.body);
}

platform::HttpLimits AWSClient::waitingLimits(long timeoutMs, std::size_t maxBytes, long maxRedirects) const
{
    platform::HttpLimits http = requestLimits(limits, runningFetch, timeoutMs, maxBytes, maxRedirects);
    // The callback captures this, so the limits must not outlive the client.
    http.carryOn = [this] { return keepRequestWaiting(); };
    return http;
}

bool AWSClient::keepRequestWaiting() const
{
    // The game's listener is asked first; with neither a listener nor a fetch the wait goes on.
    if (waitListener && !waitListener->keepWaiting())
        return false;
    return !runningFetch || runningFetch->carryOn();
}

void AWSClient::checkRunningFetch() const
{
    if (runningFetch)
        runningFetch->check();
}

bool AWSClient::isStale(const std::tm& written, const std::tm& now)
{
    return isStaleByDayRule(written, now);
}

bool AWSClient::isStale(fs::file_time_type lastWrite)
{
    return isStaleByDayRule(localTimeOf(lastWrite), localTimeNow());
}

bool AWSClient::isUnlisted(const std::string& fileName, const std::vector<std::string>* keys)
{
    // Without a key list, or for a file other than .jpg, nothing counts as unlisted and age alone
    // decides.
    if (!keys || !endsWith(fileName, ".jpg"))
        return false;
    std::string name = fileName;
    replaceAll(name, ".jpg", "");
    // Example: "Artist - Title - B000.jpg" becomes "Artist - Title - B000", whose ASIN field
    // "B000" is compared with each key's ASIN.
    const std::string asin = thirdFieldFromKey(name);
    const auto named = [&](const std::string& key) { return asinInFileName(key) == asin; };
    return std::none_of(keys->begin(), keys->end(), named);
}

// The game goes on without the clean-up it cannot do safely.
void AWSClient::cleanFolder(const std::string& folder, const std::vector<std::string>* keys)
{
    if (!isInsideCoverCache(folder)) {
        log("Not cleaning " + folder + ": it is not inside the cover cache, or a link leads there.");
        return;
    }
    // The folder is normalised only after it has been confirmed inside the cache.
    cleanEntries(fs::path(platform::normalisePath(folder)), keys);
}

void AWSClient::cleanEntries(const fs::path& folder, const std::vector<std::string>* keys)
{
    for (const CacheEntry& entry : listCacheFolder(folder)) {
        const fs::path path = folder / entry.name;
        if (entry.type == fs::file_type::directory && !isIgnoredFolder(entry.name)) {
            // Subfolders are cleaned without the key list, so keys only decide for files directly
            // in the folder given.
            cleanEntries(path, nullptr);
            continue;
        }
        if (entry.type != fs::file_type::regular || !endsWith(entry.name, ".jpg"))
            continue;
        std::error_code error;
        const fs::file_time_type written = fs::last_write_time(path, error);
        // A file whose time cannot be read is left in place. Removal errors are ignored too, so
        // one locked file does not stop the walk.
        if (error)
            continue;
        if (isStale(written) || isUnlisted(entry.name, keys))
            fs::remove(path, error);
    }
}

void AWSClient::cleanGenreFolder(const std::string& genre, const std::vector<std::string>& keys)
{
    if (!isCoverFolderName(genre))
        throw std::runtime_error("No cover folder for the genre \"" + genre + "\".");
    // This is the static tree only; rare covers are never cleaned by key.
    cleanFolder(getSaveFolder() + resources().getProperty("folder_all_covers") + "static\\" + genre + "\\", &keys);
}

void AWSClient::waitForNewMillisecond()
{
    // Polls in 1 ms sleeps until the tick differs from the last request's tick, then records the
    // new tick.
    while (platform::Clock::tickCount() == lastRequestTime)
        platform::Clock::sleep(1);
    lastRequestTime = platform::Clock::tickCount();
}

void AWSClient::downloadCovers(const std::vector<std::string>& keys, CoversListener& listener)
{
    if (propertyInt("cheat_dontDownloadCovers") != 0)
        return;
    reportDownloadFailures([&] { fetchCovers(keys, listener); });
}

void AWSClient::loadGenre(const std::string& genre, CoversListener& listener)
{
    if (propertyInt("cheat_dontDownloadCovers") != 0)
        return;
    reportDownloadFailures([&] { fetchGenreList(genre, listener); });
    // Runs only when the fetch did not throw, because reportDownloadFailures rethrows and skips
    // the rescan.
    reportFailures([&] { listener.rescanCoverCatalogue(genre); }, "Unable to load genre images:",
        "Unable to load genre images: unknown error");
}

void AWSClient::fetchCovers(const std::vector<std::string>& keys, CoversListener& listener)
{
    reportServiceFailures([&] { fetchCoversOfKeys(keys, listener); });
}

void AWSClient::fetchGenreList(const std::string& genre, CoversListener& listener)
{
    reportServiceFailures([&] { fetchGenreCovers(genre, listener); });
}

// Out of time, the keys not yet fetched are skipped: the pages show what
// is stored.
void AWSClient::fetchCoversOfKeys(const std::vector<std::string>& keys, CoversListener& listener)
{
    if (keys.size() > maxKeysPerLookup)
        throw std::runtime_error("Maximum simultaneous download is 10 items.");
    // The deadline and the RunningFetch scope live for this call, so every request below is
    // bounded by them.
    FetchDeadline deadline(listener, fetchTimeMs());
    const RunningFetch running(runningFetch, deadline);
    waitForNewMillisecond();
    const std::unique_ptr<SoapReply> reply = answerInTime([&] { return itemLookup(keys); }, deadline);
    // Null means time ran out during the lookup, which has already been logged. Progress is then
    // never started, and no error is raised.
    if (!reply)
        return;
    listener.startLoadingProgress(static_cast<int>(keys.size()));
    // Time is checked before each key. Once it runs out the remaining keys are not fetched, but
    // progress still advances once per key.
    bool inTime = deadline.hasTimeLeft();
    for (const std::string& key : keys) {
        try {
            if (inTime)
                fetchCoverOfKey(*reply, key);
        } catch (...) {
            // This album is skipped; the others are still tried.
        }
        listener.advanceLoadingProgress();
        inTime = deadline.hasTimeLeft();
    }
}

void AWSClient::fetchCoverOfKey(const SoapReply& reply, const std::string& key)
{
    const std::string id = itemIdOfKey(key);
    std::string genre = genreOfKey(key);
    // Example: the key "B000-rockRARE" gives the id "B000", rare true and the genre "rock". Every
    // "RARE" is removed from the genre, not just a trailing one.
    const bool rare = genre.find("RARE") != std::string::npos;
    replaceAll(genre, "RARE", "");
    ReplyNode item = findItem(reply, id);
    const std::string artist = getArtist(item);
    const std::string title = getTitle(item);
    const std::string imageUrl = getImageUrl(item);
    downloadCover(imageUrl, artist, title, genre, id, rare);
}

// An own list that leaves nothing to deal is no failure: the game deals the
// genre's covers in its place. Out of time, the rest of the list is not
// fetched but stays listed, so the clean-up keeps its covers; the game then
// plays with what is stored.
void AWSClient::fetchGenreCovers(const std::string& genre, CoversListener& listener)
{
    FetchDeadline deadline(listener, fetchTimeMs());
    const RunningFetch running(runningFetch, deadline);
    waitForNewMillisecond();
    // Only "custom" asks the listener for its list id; every other genre reads listID_ plus its
    // name.
    const std::string listId = genre == "custom" ? listener.customListId() : resources().getProperty("listID_" + genre);
    const std::unique_ptr<SoapReply> reply = answerInTime([&] { return listLookup(listId); }, deadline);
    std::string localFailure;
    // With no reply, because time ran out, the folder is not cleaned and the covers it holds are
    // kept.
    if (reply)
        cleanGenreFolder(genre, walkList(*reply, genre, listener, deadline, localFailure));
    // A folder that still has a cover, or any custom list, ends the fetch without an error, even
    // after failures along the way.
    if (genre == "custom" || hasCoverToDeal(genre))
        return;
    // When the folder is empty, the reasons are checked in this order: a local storage failure,
    // then a run-out deadline, then a plain empty list.
    if (!localFailure.empty())
        throw CoverStorageError("The covers of " + genre + " could not be stored: " + localFailure, localFailure);
    if (deadline.ranOutOfTime())
        throw std::runtime_error(deadline.outOfTimeMessage());
    throw std::runtime_error("The list of " + genre + " left no cover to deal in its folder.");
}

// The ASINs the list names, up to the walk's cap; each album's cover
// fetched while there is time. The last failure of this computer's to
// store a cover is kept.
std::vector<std::string> AWSClient::walkList(const SoapReply& reply, const std::string& genre,
    CoversListener& listener, FetchDeadline& deadline, std::string& localFailure)
{
    // The count is capped by maxListItems. Progress starts with the capped count, even when later
    // items turn out to be missing.
    const int count = std::min(countListItems(reply), limits.maxListItems);
    listener.startLoadingProgress(count);
    std::vector<std::string> asins;
    bool inTime = deadline.hasTimeLeft();
    for (int i = 0; i < count; ++i) {
        try {
            ReplyNode item = getListItem(reply, i);
            // A list that ends early stops the walk; progress does not advance for that step.
            if (!item)
                break;
            fetchListItem(item, genre, asins, inTime);
        } catch (const CoverStorageError& error) {
            // Only the most recent storage reason is kept; other failures leave localFailure
            // untouched.
            localFailure = error.reason();
        } catch (...) {
            // This album is skipped; the others are still tried.
        }
        listener.advanceLoadingProgress();
        inTime = deadline.hasTimeLeft();
    }
    return asins;
}

void AWSClient::fetchListItem(ReplyNode item, const std::string& genre, std::vector<std::string>& asins,
    bool download)
{
    // All four reads come before the push, so an album without an ASIN-independent image URL
    // throws and is not listed, and clean-up may then remove its cover. An album whose download
    // later fails stays listed.
    const std::string asin = getAsin(item);
    const std::string artist = getArtist(item);
    const std::string title = getTitle(item);
    const std::string imageUrl = getImageUrl(item);
    asins.push_back(asin);
    if (download)
        downloadCover(imageUrl, artist, title, genre, asin, false);
}

bool AWSClient::hasCoverToDeal(const std::string& genre)
{
    try {
        // A missing or unreadable folder lists as a runtime_error and counts as having no cover.
        return !listImageFiles(coversRoot() + "static/" + genre + "/*.*").empty();
    } catch (const std::runtime_error&) {
        return false;
    }
}
