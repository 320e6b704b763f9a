/*
 * Feeds hand-built binary tables to the GData loaders and checks what survives when the bytes are
 * cut short, damaged or carry a wrong count. A table is an int32 count followed by its records;
 * the loader fills a global map from it, and a failed load still keeps the complete records it
 * read before the damage. Common texts use PacketData and may hold several sections, each with its
 * own count. The closing tests cover the writer, whose files must be replaced as a whole and whose
 * strings carry a 16-bit length.
 */
#include <cstring>
#include <filesystem>
#include <optional>

#include "RulesFixture.h"
#include "engine/Log.h"
#include "rules/GDataWriter.h"
#include "rules/TableFormat.h"

namespace brindlex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The parameters include a negative number and the largest int32, so round trips also cover the
// sign and the upper end of the field.
TSkillData SkillRow(int id, int idx, const std::string& icon) {
    TSkillData s(true);
    s.Id = id;
    s.Idx = static_cast<std::uint16_t>(idx);
    s.DisplayLv = 3;
    s.Para1 = -7;
    s.Para2 = 2147483647;
    s.Para3 = 100;
    s.NextLvId = id + 1;
    s.HowMuchToUpdate = 1500;
    s.IconName = icon;
    return s;
}

// The optional count replaces only the number at the front. The rows are written as given, which
// lets a test build a table whose count is wrong.
Bytes SkillTable(const std::vector<TSkillData>& rows, std::optional<int> count = std::nullopt) {
    Bytes out;
    GDataWriter::SaveValue<std::int32_t>(out, count.value_or(static_cast<int>(rows.size())));
    for (const auto& r : rows) TableFormat::WriteSkill(out, r);
    return out;
}

class TableLoadTest : public RulesTest {};

TEST_F(TableLoadTest, SkillRecordsRoundTripWithTheirFileLayout) {
    const Bytes bytes = SkillTable({SkillRow(10001, 1, "icon_skill_01"), SkillRow(20001, 2, "")});
    // The 30 fixed bytes are 4 for the id, 2 each for index and level, 12 for the parameters, 4
    // each for next id and price, and 2 for the icon length. The first icon name adds 13 bytes and
    // the second none.
    EXPECT_EQ(bytes.size(), 4u + 30u + 13u + 30u) << "a record is 30 bytes plus its icon name";
    ASSERT_TRUE(GData::LoadSkillData(bytes));
    ASSERT_EQ(GData::mDic_SkillData.size(), 2u);
    EXPECT_EQ(GData::GetSkillData(10001), SkillRow(10001, 1, "icon_skill_01"));
    EXPECT_EQ(GData::GetSkillData(20001).IconName, "");
    EXPECT_EQ(GData::GetSkillData(20001).Para1, -7) << "int32 parameters become doubles exactly";
    EXPECT_EQ(GData::GetSkillData(20001).Para2, 2147483647.0);
}

TEST_F(TableLoadTest, KnownBytesOfOneSkillRecord) {
    TSkillData s(true);
    s.Id = 1;
    s.Idx = 2;
    s.DisplayLv = 3;
    s.Para1 = 4;
    s.Para2 = 5;
    s.Para3 = 6;
    s.NextLvId = 7;
    s.HowMuchToUpdate = 8;
    s.IconName = "A";
    Bytes out;
    TableFormat::WriteSkill(out, s);
    // The values 1 to 8 follow the field order, so a swapped field shows at once. Numbers are
    // stored with the low byte first. Round trips alone would miss a layout change made to writer
    // and reader together; these fixed bytes catch it.
    const Bytes expected = {1, 0, 0, 0, 2, 0, 3, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0,
                            7, 0, 0, 0, 8, 0, 0, 0, 1, 0, 'A'};
    EXPECT_EQ(out, expected);
}

TEST_F(TableLoadTest, ZeroKeysAreDroppedAndTheFirstDuplicateWins) {
    TSkillData first = SkillRow(10001, 1, "first");
    TSkillData second = SkillRow(10001, 1, "second");
    // The count of 3 includes the zero row: it is read to reach the rows behind it and then left
    // out of the map.
    ASSERT_TRUE(GData::LoadSkillData(SkillTable({SkillRow(0, 1, "zero"), first, second})));
    EXPECT_EQ(GData::mDic_SkillData.size(), 1u);
    EXPECT_EQ(GData::GetSkillData(10001).IconName, "first");
    EXPECT_EQ(GData::GetSkillData(0).Id, 0);
}

TEST_F(TableLoadTest, LoadingReplacesTheOldTable) {
    ASSERT_TRUE(GData::LoadSkillData(SkillTable({SkillRow(10001, 1, "a")})));
    ASSERT_TRUE(GData::LoadSkillData(SkillTable({SkillRow(20001, 2, "b")})));
    EXPECT_EQ(GData::mDic_SkillData.count(10001), 0u);
    // No bytes at all counts as success with an empty table, unlike a table that breaks off
    // partway.
    ASSERT_TRUE(GData::LoadSkillData({}));
    EXPECT_TRUE(GData::mDic_SkillData.empty()) << "a missing resource leaves an empty table";
}

TEST_F(TableLoadTest, EveryTruncationKeepsTheWholeRecordsBeforeIt) {
    const Bytes full = SkillTable({SkillRow(10001, 1, "icon_a"), SkillRow(10002, 1, "icon_b")});
    // The first record ends after the count of 4, its 30 fixed bytes and the 6 letters of icon_a,
    // at byte 40.
    const std::size_t firstEnd = 4 + 30 + 6;
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // A fresh capture for each cut keeps the error count from adding up over the loop.
        engine::LogCapture log;
        const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        const bool ok = GData::LoadSkillData(part);
        // A cut at 0 leaves no bytes, which the loader treats as a missing resource and not as a
        // damaged one.
        if (cut == 0) {
            EXPECT_TRUE(ok);
            continue;
        }
        EXPECT_FALSE(ok) << "cut at " << cut;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "cut at " << cut;
        // From byte 40 on the first record is whole and stays, although the load fails because the
        // count promised two.
        EXPECT_EQ(GData::mDic_SkillData.size(), cut >= firstEnd ? 1u : 0u) << "cut at " << cut;
    }
}

TEST_F(TableLoadTest, HugeOrNegativeCountsDoNotReadPastTheBytes) {
    engine::LogCapture log;
    // The loader must stop at the end of the bytes and not trust the count, whatever it promises.
    // The one real row stays in the table.
    EXPECT_FALSE(GData::LoadSkillData(SkillTable({SkillRow(10001, 1, "x")}, 0x7FFFFFFF)));
    EXPECT_EQ(GData::mDic_SkillData.size(), 1u);
    // A negative count means no records: the load succeeds and the row behind it is ignored.
    EXPECT_TRUE(GData::LoadSkillData(SkillTable({SkillRow(10001, 1, "x")}, -5)));
    EXPECT_TRUE(GData::mDic_SkillData.empty());
    // An icon count pointing far past the end.
    Bytes bad = SkillTable({SkillRow(10001, 1, "x")});
    // The icon length is the last fixed field, at bytes 28 and 29 of the record. It now claims
    // 65535 bytes where one follows, so the whole record is dropped, not just its icon.
    bad[4 + 28] = 0xFF;
    bad[4 + 29] = 0xFF;
    EXPECT_FALSE(GData::LoadSkillData(bad));
    EXPECT_TRUE(GData::mDic_SkillData.empty());
}

TEST_F(TableLoadTest, InvalidUtf8IconIsReplacedNotTrusted) {
    Bytes bytes = SkillTable({SkillRow(10001, 1, "ab")});
    // This overwrites the b and leaves the length at 2. The damaged byte comes back as the
    // three-byte UTF-8 replacement character, and the load still succeeds.
    bytes[bytes.size() - 1] = 0xC3;  // a lead byte with no continuation
    ASSERT_TRUE(GData::LoadSkillData(bytes));
    EXPECT_EQ(GData::GetSkillData(10001).IconName, "a\xEF\xBF\xBD");
}

TEST_F(TableLoadTest, MaxSkillAndADRewardLayouts) {
    TMaxSkillData m(true);
    m.Idx = 6;
    m.Para1 = 110;
    m.Para2 = 105;
    m.Para3 = 100;
    m.HowMuchToUpdate = 120;
    TMaxSkillData zero(true);
    Bytes maxBytes;
    GDataWriter::SaveValue<std::int32_t>(maxBytes, 2);
    TableFormat::WriteMaxSkill(maxBytes, m);
    TableFormat::WriteMaxSkill(maxBytes, zero);
    // A max-skill record is one 16-bit index and four 32-bit numbers. The zero row takes its 18
    // bytes in the file but gets no entry in the map.
    EXPECT_EQ(maxBytes.size(), 4u + 2 * 18u);
    ASSERT_TRUE(GData::LoadMaxSkillData(maxBytes));
    EXPECT_EQ(GData::GetMaxSkillData(6), m);
    EXPECT_EQ(GData::mDic_MaxSkillData.size(), 1u);

    TADRewardData a(true);
    a.Id = 3;
    a.Kind = 1;
    a.RewardIdx = 24;
    a.Probability = 40;
    a.Para1 = 5;
    a.Para2 = -1;
    a.Para3 = 0;
    Bytes adBytes;
    GDataWriter::SaveValue<std::int32_t>(adBytes, 1);
    TableFormat::WriteADReward(adBytes, a);
    // An ad reward is seven 32-bit numbers with no text, so its size is fixed.
    EXPECT_EQ(adBytes.size(), 4u + 28u);
    ASSERT_TRUE(GData::LoadADRewardData(adBytes));
    EXPECT_EQ(GData::GetADRewardData(3), a);
    EXPECT_EQ(GData::GetADRewardData(4), TADRewardData());
    // One missing byte makes the only record incomplete. The table ends up empty, so the row from
    // the earlier successful load is gone too.
    adBytes.pop_back();
    engine::LogCapture log;
    EXPECT_FALSE(GData::LoadADRewardData(adBytes));
    EXPECT_TRUE(GData::mDic_ADRewardData.empty());
}

// ---- the common text table ----

void PushText(PacketData& p, int id, const std::string& tw, const std::string& en) {
    p.PushInt(id);
    p.PushUTF8String(tw);
    p.PushUTF8String("cn" + tw);
    p.PushUTF8String("jp" + tw);
    p.PushUTF8String(en);
}

Bytes ToBytes(const PacketData& p) { return Bytes(p.Bytes().begin(), p.Bytes().end()); }

TEST_F(TableLoadTest, CommonTextReadsOnlyTheFirstSection) {
    PacketData p;
    p.PushInt(2);
    PushText(p, 1, "\xE5\xB7\xA5\xE4\xBD\x9C", "Work");
    PushText(p, 2, "b", "Boss");
    // The table load takes a single section, so id 3 behind this second count must not be found.
    p.PushInt(1);
    PushText(p, 3, "c", "Other section");
    ASSERT_TRUE(GData::LoadCommonStrData(ToBytes(p)));
    EXPECT_EQ(GData::mDic_CommonStrData.size(), 2u);
    host.language = ELanguage::English;
    EXPECT_EQ(GFunction::GetCommStr(1), "Work");
    EXPECT_EQ(GFunction::GetCommStr(3), "");
    host.language = ELanguage::None;
    EXPECT_EQ(GFunction::GetCommStr(1), "\xE5\xB7\xA5\xE4\xBD\x9C");
    host.language = ELanguage::Taiwan;
    EXPECT_EQ(GFunction::GetCommStr(2), "b");
    host.language = ELanguage::China;
    EXPECT_EQ(GFunction::GetCommStr(2), "cnb");
    host.language = ELanguage::Japan;
    EXPECT_EQ(GFunction::GetCommStr(2), "jpb");
    // A language value without a column gives an empty text, while None above falls back to the
    // first column.
    host.language = static_cast<ELanguage>(9);
    EXPECT_EQ(GFunction::GetCommStr(2), "");
    host.language = ELanguage::China;
    EXPECT_EQ(GFunction::GetUIStr(2), "cnb") << "layout labels use the same texts";
    EXPECT_EQ(GFunction::GetUIStr(404), "");
}

TEST_F(TableLoadTest, CommonTextDuplicateIsLoggedAndTheFirstKept) {
    PacketData p;
    p.PushInt(2);
    PushText(p, 7, "a", "first");
    PushText(p, 7, "b", "second");
    engine::LogCapture log;
    // A duplicate is logged but does not fail the load.
    ASSERT_TRUE(GData::LoadCommonStrData(ToBytes(p)));
    EXPECT_TRUE(log.Contains("CommonStr data set 1 id duplicate (7)"));
    EXPECT_EQ(GData::mDic_CommonStrData.at(7).textStr_EN, "first");
}

TEST_F(TableLoadTest, CommonTextTruncatedAnywhereKeepsCompleteRows) {
    PacketData p;
    p.PushInt(2);
    PushText(p, 1, "one", "One");
    // The size is taken from the packet after the first row, so the test need not know how long
    // the strings are when packed.
    const int firstEnd = p.Size();
    PushText(p, 2, "two", "Two");
    const Bytes full = ToBytes(p);
    // Starts at 1, because no bytes at all would count as a missing resource.
    for (std::size_t cut = 1; cut < full.size(); ++cut) {
        engine::LogCapture log;
        const bool ok = GData::LoadCommonStrData(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_FALSE(ok) << cut;
        EXPECT_EQ(GData::mDic_CommonStrData.size(), static_cast<int>(cut) >= firstEnd ? 1u : 0u) << cut;
        // At least one error is asked for, not exactly one as with the skill table.
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << cut;
    }
}

TEST_F(TableLoadTest, MultipleSectionsFillTheirMapsAndANullMapStops) {
    PacketData p;
    p.PushInt(1);
    PushText(p, 1, "a", "A");
    p.PushInt(1);
    PushText(p, 2, "b", "B");
    std::map<int, TTextData> first, second;
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // argument.
    ASSERT_TRUE((GData::LoadStructData<int, TTextData>(p, "texts", true, {&first, &second})));
    EXPECT_EQ(first.count(1), 1u);
    EXPECT_EQ(second.count(2), 1u);
    engine::LogCapture log;
    // An entry is planted so that the clearing of the first map can be seen even though the load
    // fails.
    first[5] = TTextData(true);
    EXPECT_FALSE((GData::LoadStructData<int, TTextData>(p, "texts", true, {&first, nullptr})));
    EXPECT_TRUE(log.Contains("texts dataDicAy[1] null !"));
    EXPECT_TRUE(first.empty()) << "maps before the missing one are cleared";
}

TEST_F(TableLoadTest, AllTablesFromADirectoryCountWhatLoaded) {
    const std::string dir = std::string(BRX_BINARY_DIR) + "/test_rules_tables";
    GDataWriter::SaveBytesToFile(dir + "/skill.bytes", SkillTable({SkillRow(10001, 1, "a")}));
    Bytes maxBytes;
    // A table with a count of zero still counts as loaded, which makes it the second of the two
    // expected below.
    GDataWriter::SaveValue<std::int32_t>(maxBytes, 0);
    GDataWriter::SaveBytesToFile(dir + "/maxskill.bytes", maxBytes);
    // Files from an earlier run would otherwise raise the count and hide the warning about missing
    // data.
    std::filesystem::remove(dir + "/CommonStr.bytes");
    std::filesystem::remove(dir + "/adreward.bytes");
    engine::LogCapture log;
    EXPECT_EQ(GData::LoadAllTablesFromDirectory(dir), 2);
    EXPECT_TRUE(log.Contains("data file missing"));
    EXPECT_EQ(GData::mDic_SkillData.size(), 1u);
}

}  // namespace
}  // namespace brindlex::testing

namespace brindlex::testing {
namespace {

TEST(DataWriter, WritesWholeFilesAndFailsCleanly) {
    const std::string dir = std::string(BRX_BINARY_DIR) + "/test_rules_writer/sub";
    // The folder is removed first, so the save below also has to create the missing folders.
    std::filesystem::remove_all(dir);
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    ASSERT_TRUE(GDataWriter::SaveBytesToFile(dir + "/a.bytes", bytes));
    EXPECT_EQ(GData::ReadFileBytes(dir + "/a.bytes"), bytes);
    // The new content is shorter than the old, so bytes left over from the first write would show.
    ASSERT_TRUE(GDataWriter::SaveBytesToFile(dir + "/a.bytes", {9}));
    EXPECT_EQ(GData::ReadFileBytes(dir + "/a.bytes"), std::vector<std::uint8_t>{9});
    // The name with .part is the writer's temporary file, which must be gone after success and, as
    // checked below, after failure too.
    EXPECT_FALSE(std::filesystem::exists(dir + "/a.bytes.part"));
    engine::LogCapture log;
    EXPECT_FALSE(GDataWriter::SaveBytesToFile(dir, bytes)) << "a folder is not a file";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + ".part"));
}

TEST(DataWriter, StringsCarryTheirByteCount) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(GDataWriter::SaveString(out, "\xE4\xBC\x81"));
    // The length counts bytes and not characters, and its low byte comes first: one character of
    // three bytes gives 3, 0.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{3, 0, 0xE4, 0xBC, 0x81}));
    // The 16-bit length ends at 65535, so 70000 does not fit. The refusal has to come before the
    // length is added, or the buffer would hold a count without its text.
    EXPECT_FALSE(GDataWriter::SaveString(out, std::string(70000, 'x')));
    EXPECT_EQ(out.size(), 5u) << "a text too long for its count is not written at all";
}

}  // namespace
}  // namespace brindlex::testing
