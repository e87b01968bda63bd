#pragma once

#include <cstddef>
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

// How long a request may take, how much it may bring back and how many
// redirects (to http or https only) it follows.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 3;
};

// No complete answer arrived: no connection, a time-out, a body cut short
// or over the limit, or an address that is not http or https.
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

}
