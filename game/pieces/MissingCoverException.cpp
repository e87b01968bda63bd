/*
 * Stores the message and returns its characters from what(), valid for as long as the exception
 * lives.
 */
#include "game/pieces/MissingCoverException.h"

#include <utility>

MissingCoverException::MissingCoverException(std::string message)
    : message(std::move(message))
{
}

const char* MissingCoverException::what() const noexcept
{
    return message.c_str();
}
