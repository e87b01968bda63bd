#pragma once

#include <exception>
#include <string>

// A cover's picture could not be loaded (missing or not an image).
class MissingCoverException : public std::exception {
public:
    explicit MissingCoverException(std::string message);

    const char* what() const noexcept override;

private:
    std::string message;
};
