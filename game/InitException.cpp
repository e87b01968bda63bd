/*
 * Start-up failures carry their message as a std::runtime_error.
 */
#include "game/InitException.h"

InitException::InitException(const std::string& message)
    : std::runtime_error(message)
{
}
