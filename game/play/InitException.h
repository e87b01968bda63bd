#pragma once

#include <stdexcept>
#include <string>

// A level could not be set up.
class InitException : public std::runtime_error {
public:
    explicit InitException(const std::string& message);
};
