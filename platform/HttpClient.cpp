#include "platform/HttpClient.h"

#include "platform/WebAddress.h"

// The bitmask protocol options are deprecated since libcurl 7.85 but are
// what an older library (loaded at run time, whatever the headers) knows.
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// libcurl is loaded with the first request, not at start-up: with the TLS,
// Kerberos and directory libraries it brings it takes some 5 MiB, which a
// game playing from its bundled covers never uses. Once loaded it stays.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) setOption = nullptr;
    decltype(&curl_easy_getinfo) getInfo = nullptr;
    decltype(&curl_easy_strerror) describe = nullptr;
    decltype(&curl_slist_append) appendHeader = nullptr;
    decltype(&curl_slist_free_all) freeHeaders = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAdd = nullptr;
    decltype(&curl_multi_remove_handle) multiRemove = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_wait) multiWait = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
};

const char* const startFailure = "Unable to start the HTTP library.";
// The longest the network is waited for before the caller is asked again:
// a display's refresh interval.
constexpr long transferTurnMs = 16;
const char* const webProtocols = "http,https";
constexpr long webProtocolBits = CURLPROTO_HTTP | CURLPROTO_HTTPS;

std::string& libraryFile()
{
    static std::string file = "libcurl.so.4";
    return file;
}

template <typename Function>
void resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        throw HttpError(startFailure);
}

CurlLibrary loadCurl()
{
    void* handle = dlopen(libraryFile().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw HttpError(startFailure);
    CurlLibrary library;
    try {
        resolve(handle, "curl_global_init", library.globalInit);
        resolve(handle, "curl_easy_init", library.easyInit);
        resolve(handle, "curl_easy_cleanup", library.easyCleanup);
        resolve(handle, "curl_easy_setopt", library.setOption);
        resolve(handle, "curl_easy_getinfo", library.getInfo);
        resolve(handle, "curl_easy_strerror", library.describe);
        resolve(handle, "curl_slist_append", library.appendHeader);
        resolve(handle, "curl_slist_free_all", library.freeHeaders);
        resolve(handle, "curl_multi_init", library.multiInit);
        resolve(handle, "curl_multi_cleanup", library.multiCleanup);
        resolve(handle, "curl_multi_add_handle", library.multiAdd);
        resolve(handle, "curl_multi_remove_handle", library.multiRemove);
        resolve(handle, "curl_multi_perform", library.multiPerform);
        resolve(handle, "curl_multi_wait", library.multiWait);
        resolve(handle, "curl_multi_info_read", library.multiInfoRead);
        if (library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw HttpError(startFailure);
    } catch (const HttpError&) {
        dlclose(handle);
        throw;
    }
    return library;
}

// The loaded library; a failed load is tried again by the next request.
const CurlLibrary& library()
{
    static CurlLibrary loaded;
    static std::once_flag started;
    std::call_once(started, [] { loaded = loadCurl(); });
    return loaded;
}

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { library().easyCleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { library().freeHeaders(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (sink->body.size() + bytes > sink->limit) {
        sink->overflowed = true;
        return 0;
    }
    sink->body.append(data, bytes);
    return bytes;
}

HeaderList headerList(const std::vector<std::string>& headers)
{
    HeaderList list;
    for (const std::string& header : headers) {
        curl_slist* longer = library().appendHeader(list.get(), header.c_str());
        if (!longer)
            throw HttpError("Unable to start an HTTP request.");
        list.release();
        list.reset(longer);
    }
    return list;
}

// A limit the library does not take would leave the request without it:
// such a request is not made.
template <typename Value>
void require(CURL* curl, CURLoption option, Value value)
{
    if (library().setOption(curl, option, value) != CURLE_OK)
        throw HttpError("The HTTP library refuses a limit of the request; no request is made.");
}

// The protocol lists by name came with libcurl 7.85; an older library
// answers "unknown option" and takes the bitmask instead. A library that
// takes neither could be sent anywhere, so it makes no request.
void keepToWebProtocols(CURL* curl, CURLoption byName, CURLoption byBits)
{
    if (library().setOption(curl, byName, webProtocols) == CURLE_OK)
        return;
    if (library().setOption(curl, byBits, webProtocolBits) == CURLE_OK)
        return;
    throw HttpError("The HTTP library cannot be kept to http and https; no request is made.");
}

void applyLimits(CURL* curl, const HttpLimits& limits)
{
    keepToWebProtocols(curl, CURLOPT_PROTOCOLS_STR, CURLOPT_PROTOCOLS);
    keepToWebProtocols(curl, CURLOPT_REDIR_PROTOCOLS_STR, CURLOPT_REDIR_PROTOCOLS);
    require(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    require(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    require(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    require(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    require(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    require(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // Refuses an announced length over the limit before any of the body.
    require(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
}

struct MultiHandleDeleter {
    void operator()(CURLM* multi) const { library().multiCleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiHandleDeleter>;

// The request inside the multi handle for as long as it runs.
class RunningTransfer {
public:
    RunningTransfer(CURLM* multi, CURL* curl)
        : multi(multi)
        , curl(curl)
    {
        if (library().multiAdd(multi, curl) != CURLM_OK)
            throw HttpError("Unable to start an HTTP request.");
    }
    ~RunningTransfer() { library().multiRemove(multi, curl); }
    RunningTransfer(const RunningTransfer&) = delete;
    RunningTransfer& operator=(const RunningTransfer&) = delete;

private:
    CURLM* multi;
    CURL* curl;
};

bool askToCarryOn(const HttpLimits& limits)
{
    if (!limits.carryOn)
        return true;
    try {
        return limits.carryOn();
    } catch (...) {
        return false;
    }
}

// Waits for the network at most a turn. A library with nothing to wait on
// answers at once; the rest of the turn is slept then, so the loop does not
// spin.
void waitATurn(CURLM* multi)
{
    const auto start = std::chrono::steady_clock::now();
    int ready = 0;
    if (library().multiWait(multi, nullptr, 0, transferTurnMs, &ready) != CURLM_OK || ready == 0) {
        const auto waited = std::chrono::steady_clock::now() - start;
        const auto turn = std::chrono::milliseconds(transferTurnMs);
        if (waited < turn)
            std::this_thread::sleep_for(turn - waited);
    }
}

CURLcode resultOf(CURLM* multi)
{
    int waiting = 0;
    while (const CURLMsg* message = library().multiInfoRead(multi, &waiting)) {
        if (message->msg == CURLMSG_DONE)
            return message->data.result;
    }
    return CURLE_RECV_ERROR;
}

// The transfer runs in short turns, and the caller is asked between them
// whether it is still wanted: it may answer the window meanwhile.
CURLcode runTransfer(CURL* curl, const HttpLimits& limits)
{
    const MultiHandle multi(library().multiInit());
    if (!multi)
        throw HttpError("Unable to start an HTTP request.");
    const RunningTransfer transfer(multi.get(), curl);
    for (;;) {
        int running = 0;
        if (library().multiPerform(multi.get(), &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            return resultOf(multi.get());
        if (!askToCarryOn(limits))
            return CURLE_ABORTED_BY_CALLBACK;
        waitATurn(multi.get());
    }
}

// Runs the prepared request; the address, the limits and the body sink are
// set here, the method and the headers by the caller.
HttpResponse perform(CURL* curl, const std::string& url, const HttpLimits& limits)
{
    char errorText[CURL_ERROR_SIZE] = "";
    BodySink sink;
    sink.limit = limits.maxBodyBytes;
    library().setOption(curl, CURLOPT_ERRORBUFFER, errorText);
    library().setOption(curl, CURLOPT_NOSIGNAL, 1L);
    applyLimits(curl, limits);
    library().setOption(curl, CURLOPT_WRITEFUNCTION, collectBody);
    library().setOption(curl, CURLOPT_WRITEDATA, &sink);
    library().setOption(curl, CURLOPT_URL, url.c_str());

    const CURLcode result = runTransfer(curl, limits);
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED)
        throw HttpError("The answer from " + url + " is larger than " + std::to_string(limits.maxBodyBytes)
            + " bytes.");
    if (result == CURLE_ABORTED_BY_CALLBACK)
        throw HttpError("The request to " + url + " was ended before its answer came.");
    if (result != CURLE_OK) {
        const std::string reason = errorText[0] != '\0' ? errorText : library().describe(result);
        throw HttpError("HTTP request to " + url + " failed: " + reason);
    }
    HttpResponse response;
    library().getInfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(sink.body);
    return response;
}

void refuseAllButWebAddresses(const std::string& url)
{
    if (!isWebAddress(url))
        throw HttpError("HTTP request to " + url + " failed: only http and https addresses are fetched.");
}

EasyHandle newHandle()
{
    EasyHandle handle(library().easyInit());
    if (!handle)
        throw HttpError("Unable to start an HTTP request.");
    return handle;
}

}

HttpResponse httpGet(const std::string& url, const HttpLimits& limits, const std::string& userAgent)
{
    refuseAllButWebAddresses(url);
    EasyHandle handle = newHandle();
    if (!userAgent.empty())
        library().setOption(handle.get(), CURLOPT_USERAGENT, userAgent.c_str());
    return perform(handle.get(), url, limits);
}

HttpResponse httpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
    const HttpLimits& limits)
{
    refuseAllButWebAddresses(url);
    EasyHandle handle = newHandle();
    // An empty "Expect:" keeps curl from waiting for a "100 Continue" that
    // simple servers never send.
    std::vector<std::string> allHeaders = headers;
    allHeaders.push_back("Expect:");
    const HeaderList headerLines = headerList(allHeaders);
    CURL* curl = handle.get();
    library().setOption(curl, CURLOPT_POST, 1L);
    library().setOption(curl, CURLOPT_POSTFIELDS, body.data());
    library().setOption(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    library().setOption(curl, CURLOPT_HTTPHEADER, headerLines.get());
    return perform(curl, url, limits);
}

void useHttpLibrary(const std::string& file)
{
    libraryFile() = file;
}

}
