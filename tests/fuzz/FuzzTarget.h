#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every fuzz target defines this: one input of any bytes, which the reader
// under test must survive. libFuzzer calls it, or ReplayMain.cpp where the
// compiler has no libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

inline std::string fuzzInput(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
