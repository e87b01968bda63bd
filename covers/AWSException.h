#pragma once

#include <exception>
#include <string>

// The failure of the covers service, carrying the message the log sees.
// When the covers could not be kept on this computer (a full disk, a
// folder that refused them) it also says so, with the system's reason: the
// player is told that instead of a service that did not answer.
class AWSException : public std::exception {
public:
    explicit AWSException(std::string message, std::string localFailure = "")
        : message(std::move(message))
        , local(std::move(localFailure))
    {
    }

    const char* what() const noexcept override { return message.c_str(); }
    // Empty when the service failed.
    const std::string& localFailure() const { return local; }

private:
    std::string message;
    std::string local;
};
