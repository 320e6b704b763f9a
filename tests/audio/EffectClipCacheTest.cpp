/*
 * Replays short scripts of keeps and lookups against a fresh cache for each case, then compares
 * the size and the names still found, which pins down the order in which clips are dropped. A
 * second test covers a new clip under a used name, a null clip and clearing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestKit.h"
#include "audio/EffectClipCache.h"

namespace brindlex::test {
namespace {

// Each step keeps or looks up a name; afterwards exactly `kept` are found.
struct CacheCase {
    const char* what;
    std::size_t capacity;
    std::vector<std::string> steps;  // "+a" keeps a, "?a" looks a up
    std::vector<std::string> kept;
    std::vector<std::string> gone;
};

TEST(EffectClipCache, KeepsTheMostRecentlyUsedUpToItsCapacity) {
    // With capacity 2, the steps +a, +b, ?a, +c leave a and c: the lookup moves a ahead of b, so b
    // is the oldest when c arrives.
    const CacheCase cases[] = {
        {"within capacity all stay", 3, {"+a", "+b", "+c"}, {"a", "b", "c"}, {}},
        {"the oldest goes first", 2, {"+a", "+b", "+c"}, {"b", "c"}, {"a"}},
        {"a lookup makes a clip recent", 2, {"+a", "+b", "?a", "+c"}, {"a", "c"}, {"b"}},
        {"keeping a name again makes it recent without a second entry", 2, {"+a", "+b", "+a", "+c"}, {"a", "c"},
         {"b"}},
        {"a capacity of 0 still keeps the last one", 0, {"+a", "+b"}, {"b"}, {"a"}},
    };
    for (const CacheCase& c : cases) {
        EffectClipCache cache(c.capacity);
        for (const std::string& step : c.steps) {
            const std::string name = step.substr(1);
            if (step[0] == '+') cache.Keep(name, MakeClip(name, 0.1));
            else cache.Find(name);
        }
        // The size would also reveal a second entry under one name, which the lookups below cannot
        // tell.
        EXPECT_EQ(cache.Size(), c.kept.size()) << c.what;
        for (const std::string& name : c.kept) {
            auto clip = cache.Find(name);
            ASSERT_TRUE(clip) << c.what << ": " << name;
            EXPECT_EQ(clip->AssetName(), name) << c.what;
        }
        for (const std::string& name : c.gone) EXPECT_FALSE(cache.Find(name)) << c.what << ": " << name;
    }
}

TEST(EffectClipCache, ANewClipReplacesTheOldOneAndNullIsNotKept) {
    EffectClipCache cache(4);
    auto first = MakeClip("tap", 0.1);
    auto second = MakeClip("tap", 0.2);
    cache.Keep("tap", first);
    cache.Keep("tap", second);
    // Both clips are named tap, so the pointers are compared, not the names.
    EXPECT_EQ(cache.Find("tap"), second);
    cache.Keep("none", nullptr);
    EXPECT_FALSE(cache.Find("none"));
    EXPECT_EQ(cache.Size(), 1u);
    cache.Clear();
    EXPECT_FALSE(cache.Find("tap"));
}

}  // namespace
}  // namespace brindlex::test
