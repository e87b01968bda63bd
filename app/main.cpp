#include "engine/DebugLog.h"

#include <iostream>
#include <stdexcept>

int main()
{
    try {
        mainLog();
        traceLog();
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 1;
}
