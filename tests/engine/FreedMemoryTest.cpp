#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

TEST(FreedMemory, ALargeBlockGetsItsOwnMappingEvenAfterALargerOneWasFreed) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library is tuned";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings its own allocator";
#else
    MapLargeBlocksApart();
    // Freeing a 4 MB mapping would raise glibc's own threshold to 4 MB, and the
    // next picture-sized block would then stay inside the heap for good.
    void* big = std::malloc(4 << 20);
    ASSERT_NE(big, nullptr);
    std::free(big);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* picture = std::malloc(600 << 10);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (600u << 10));
    std::free(picture);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "handed back to the system when freed";
#endif
}

}  // namespace
}  // namespace engine
