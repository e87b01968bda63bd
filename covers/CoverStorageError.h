#pragma once

#include <stdexcept>
#include <string>

// A cover that could not be kept on this computer: the disk, a folder or a
// link refused it, not the service. Its message names the cover for the
// log; its reason says, with the system's words, what refused it.
class CoverStorageError : public std::runtime_error {
public:
    CoverStorageError(const std::string& message, std::string reason)
        : std::runtime_error(message)
        , why(std::move(reason))
    {
    }

    const std::string& reason() const { return why; }

private:
    std::string why;
};
