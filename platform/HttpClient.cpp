#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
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

void startCurl()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw HttpError("Unable to start the HTTP library.");
    });
}

HeaderList headerList(const std::vector<std::string>& headers)
{
    HeaderList list;
    for (const std::string& header : headers) {
        curl_slist* longer = curl_slist_append(list.get(), header.c_str());
        if (!longer)
            throw HttpError("Unable to start an HTTP request.");
        list.release();
        list.reset(longer);
    }
    return list;
}

void applyLimits(CURL* curl, const HttpLimits& limits)
{
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Refuses an announced length over the limit before any of the body.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
}

// Runs the prepared request; the address, the limits and the body sink are
// set here, the method and the headers by the caller.
HttpResponse perform(CURL* curl, const std::string& url, const HttpLimits& limits)
{
    char errorText[CURL_ERROR_SIZE] = "";
    BodySink sink;
    sink.limit = limits.maxBodyBytes;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    applyLimits(curl, limits);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());

    const CURLcode result = curl_easy_perform(curl);
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED)
        throw HttpError("The answer from " + url + " is larger than " + std::to_string(limits.maxBodyBytes)
            + " bytes.");
    if (result != CURLE_OK) {
        const std::string reason = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        throw HttpError("HTTP request to " + url + " failed: " + reason);
    }
    HttpResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(sink.body);
    return response;
}

EasyHandle newHandle()
{
    startCurl();
    EasyHandle handle(curl_easy_init());
    if (!handle)
        throw HttpError("Unable to start an HTTP request.");
    return handle;
}

}

HttpResponse httpGet(const std::string& url, const HttpLimits& limits, const std::string& userAgent)
{
    EasyHandle handle = newHandle();
    if (!userAgent.empty())
        curl_easy_setopt(handle.get(), CURLOPT_USERAGENT, userAgent.c_str());
    return perform(handle.get(), url, limits);
}

HttpResponse httpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
    const HttpLimits& limits)
{
    EasyHandle handle = newHandle();
    // An empty "Expect:" keeps curl from waiting for a "100 Continue" that
    // simple servers never send.
    std::vector<std::string> allHeaders = headers;
    allHeaders.push_back("Expect:");
    const HeaderList headerLines = headerList(allHeaders);
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerLines.get());
    return perform(curl, url, limits);
}

}
