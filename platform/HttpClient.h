#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// What a server answered: the HTTP status (any status, 404 and 500 too)
// and the whole body.
struct HttpResponse {
    long status = 0;
    std::string body;
};

// How long a request may take and how much it may bring back.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 1024 * 1024;
};

// No complete answer arrived: no connection, a time-out, a body over the
// limit, or an address that is not http or https.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One blocking GET of an http or https address (redirects are followed a few
// times, to http or https only). Whether the status means success is the
// caller's decision.
[[nodiscard]] HttpResponse httpGet(const std::string& url, const HttpLimits& limits = {});

}
