#pragma once

#include <exception>
#include <string>

// The failure of the covers service, carrying the message the player and the
// log see.
class AWSException : public std::exception {
public:
    explicit AWSException(std::string message)
        : message(std::move(message))
    {
    }

    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};
