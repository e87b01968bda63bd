#include "app/GameMain.h"

#include <malloc.h>

namespace {

constexpr int largeBlockBytes = 128 * 1024;

}

int main()
{
    // Pictures and their decoding buffers are large and come and go while
    // screens load. Blocks of this size and more are mapped apart from the
    // heap, so memory given back is returned to the system at once; left to
    // itself glibc raises this bound after the first large free and the heap
    // then keeps its peak.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    return runGame();
}
