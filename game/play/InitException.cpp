/*
 * Only passes the message on to std::runtime_error, whose what() returns it.
 */
#include "game/play/InitException.h"

InitException::InitException(const std::string& message)
    : std::runtime_error(message)
{
}
