#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the address or thread sanitizer, malloc is the sanitizer's, not glibc's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRX_SANITIZER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BRX_SANITIZER_MALLOC 1
#endif
#endif

namespace engine {
namespace {

TEST(FreedMemory, ALargeBlockGetsItsOwnMappingEvenAfterALargerOneWasFreed) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library is tuned";
#elif defined(BRX_SANITIZER_MALLOC)
    GTEST_SKIP() << "the sanitizer's allocator takes the place of the C library's";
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
