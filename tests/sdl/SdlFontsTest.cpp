/*
 * Checks that two names asked of one font store open two faces, and that asking for another size
 * resizes the face already open.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlFonts.h"

namespace {

TEST(SdlFonts, OneFacePerNameServesEverySize) {
    engine::SdlFonts fonts;
    TTF_Font* small = fonts.Get("TC", 20);
    if (small == nullptr) GTEST_SKIP() << "no CJK font installed";
    const int smallHeight = TTF_FontHeight(small);
    TTF_Font* large = fonts.Get("TC", 40);
    // The heights must be read between calls: both pointers name one face.
    ASSERT_EQ(large, small) << "the same face, sized again";
    EXPECT_GT(TTF_FontHeight(large), smallHeight * 3 / 2);
    EXPECT_EQ(TTF_FontHeight(fonts.Get("TC", 20)), smallHeight) << "back to the first size";
    fonts.Get("JP-Bold", 30);
    EXPECT_EQ(fonts.OpenFaces(), 2u);
}

}  // namespace
