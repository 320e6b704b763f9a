#include "engine/FreedMemory.h"

#include <cstdlib>  // for __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// Below a screen-sized picture and above everyday allocations (strings, nodes).
constexpr int kOwnMappingBytes = 256 * 1024;
}  // namespace

void MapLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc otherwise raises it to the size of each large
    // block freed, and later pictures of that size then stay inside the heap.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
