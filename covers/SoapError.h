#pragma once

#include <string>

// A failure inside the SOAP layer: a reply that cannot be read as a SOAP
// envelope, or a reply walk that misses an element it needs. Deliberately
// not a std::exception: the fetches' catch-all handlers report it as an
// unknown error, as they do every failure of the SOAP library.
class SoapError {
public:
    explicit SoapError(std::string reason)
        : reason(std::move(reason))
    {
    }

    const std::string& what() const { return reason; }

private:
    std::string reason;
};
