/*
 * One shared state: seed sets it, and next advances it and returns bits 16 to 30.
 */
#include "platform/Random.h"

namespace platform {
namespace {

std::uint32_t state = 1;

}

void Random::seed(std::uint32_t value)
{
    state = value;
}

int Random::next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}
