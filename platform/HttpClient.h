#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// What a server answered: the HTTP status (any status, 404 and 500 too)
// and the whole body.
struct HttpResponse {
    long status = 0;
    std::string body;
};

// How long a request may take, how slow it may run, how much it may bring
// back and how many redirects (to http or https only) it follows.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 30000;
    // Slower than this for that many seconds on end ends the request (0
    // seconds: no such limit).
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 5;
    std::size_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 3;
    // Asked while the request runs, every display refresh or so (a turn of
    // the network's wait lasts at most 16 ms); false ends it. The caller may
    // do its own work in here (answer the window, draw a frame), but nothing
    // it throws gets out: a throw ends the request as false does.
    std::function<bool()> carryOn;
};

// No complete answer arrived: no connection, a time-out, a transfer too
// slow, a request ended by carryOn, a body cut short or over the limit, an
// address that is not http or https, or an HTTP library that cannot be
// kept to http and https.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One blocking GET of an http or https address, sent with the given user
// agent (none when empty). Whether the status means success is the
// caller's decision.
[[nodiscard]] HttpResponse httpGet(const std::string& url, const HttpLimits& limits = {},
    const std::string& userAgent = "");

// One blocking POST of the body with the extra header lines ("Name: value").
[[nodiscard]] HttpResponse httpPost(const std::string& url, const std::string& body,
    const std::vector<std::string>& headers, const HttpLimits& limits = {});

// The HTTP library the first request loads: libcurl's "libcurl.so.4" unless
// another file is named before that request (the tests load stand-ins).
void useHttpLibrary(const std::string& file);

}
