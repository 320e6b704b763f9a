/*
 * Feeds randomly damaged copies of four valid tables to their loaders and checks that the row
 * count stays within what the input size allows. The valid tables are compiled once from sample
 * text, and every round damages fresh copies of them. Whether a load succeeds is not checked,
 * since a damaged table may still be readable.
 */
#include <random>

#include "RulesFixture.h"
#include "engine/Log.h"
#include "rules/TableCompiler.h"

namespace brindlex::testing {
namespace {

// EXPECT_TRUE is used because the ASSERT macros need a function returning void.
std::vector<std::uint8_t> Compiled(TableKind kind, const std::string& sample) {
    std::string text;
    EXPECT_TRUE(ReadTextFile(std::string(BRX_TEST_DATA_DIR) + "/rules/" + sample, text));
    return CompileTable(kind, text, sample).bytes;
}

// Flips, overwrites, cuts and extends bytes of valid tables at random: every
// load finishes and never holds more rows than the bytes can carry.
TEST(DamagedTables, RandomDamageNeverBreaksTheLoaders) {
    // This is a plain TEST without the RulesTest fixture, so it empties the shared tables itself,
    // here and at the end.
    GData::ResetAll();
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 rng(20261223);
    const auto skill = Compiled(TableKind::Skill, "skill_sample.tsv");
    const auto maxskill = Compiled(TableKind::MaxSkill, "maxskill_reordered.tsv");
    const auto adreward = Compiled(TableKind::ADReward, "adreward_sample.tsv");
    std::string textTsv;
    ASSERT_TRUE(ReadTextFile(std::string(BRX_TEST_DATA_DIR) + "/rules/CommonStr_sample.tsv", textTsv));
    const auto text = CompileCommonStr(textTsv, "CommonStr_sample.tsv").bytes;
    ASSERT_FALSE(skill.empty());
    ASSERT_FALSE(text.empty());

    // Takes the bytes by value, so the valid table stays intact. A cut at position 0 empties the
    // copy and ends the loop, which also avoids a modulo by zero.
    auto damage = [&](std::vector<std::uint8_t> bytes) {
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
                case 0: bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
                case 1: bytes[at] = static_cast<std::uint8_t>(rng()); break;
                case 2: bytes.resize(at); break;
                default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng())); break;
            }
        }
        return bytes;
    };

    engine::LogCapture log;
    for (int round = 0; round < 3000; ++round) {
        const auto s = damage(skill);
        GData::LoadSkillData(s);
        // At 30 bytes per row, a 100-byte input may give at most 3 rows. Rows left over from an
        // earlier round would count against this bound too.
        EXPECT_LE(GData::mDic_SkillData.size() * 30, s.size());
        const auto m = damage(maxskill);
        GData::LoadMaxSkillData(m);
        EXPECT_LE(GData::mDic_MaxSkillData.size() * 18, m.size());
        const auto a = damage(adreward);
        GData::LoadADRewardData(a);
        EXPECT_LE(GData::mDic_ADRewardData.size() * 28, a.size());
        const auto t = damage(text);
        GData::LoadCommonStrData(t);
        EXPECT_LE(GData::mDic_CommonStrData.size() * 12, t.size());
        // A damaged length must not produce a name longer than the whole input.
        for (const auto& [id, row] : GData::mDic_SkillData) EXPECT_LE(row.IconName.size(), s.size());
        log.Clear();
    }
    GData::ResetAll();
}

}  // namespace
}  // namespace brindlex::testing
