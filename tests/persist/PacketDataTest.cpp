/*
 * Pins down the byte format of PacketData and how its reads behave when the bytes run out. Pushes
 * append little-endian values at the end, gets move a separate cursor, and a string carries a
 * 16-bit count before its UTF-16 units or UTF-8 bytes. Records go through the same primitives by
 * way of a field list, in the order listed. The file tests add an optional XOR layer whose key
 * byte leads the file and is drawn from the shared generator in GData. Expected bytes are spelled
 * out or built by hand, so a matching mistake in writer and reader still shows.
 */
#include "persist/PacketData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TempDir.h"
#include "engine/Log.h"
#include "rules/GData.h"
#include "rules/Records.h"

namespace brindlex {

namespace {

// Covers the kinds of field the record codec treats differently: numbers, text, a flag, and arrays
// with and without a declared length.
struct SampleRecord {
    std::int32_t id = 0;
    std::string text;
    bool flag = false;
    double amount = 0;
    std::vector<std::uint16_t> levels;
    std::vector<bool> marks;
};

}  // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses its template. The order of Fields is the order on the wire. The 3 on levels is the
// element count a decoder uses, since arrays carry no count of their own; marks has none on
// purpose.
template <>
struct PacketRecord<SampleRecord> {
    static constexpr std::string_view Name = "SampleRecord";
    static constexpr auto Fields = std::make_tuple(
        PacketField{"id", &SampleRecord::id}, PacketField{"text", &SampleRecord::text},
        PacketField{"flag", &SampleRecord::flag}, PacketField{"amount", &SampleRecord::amount},
        PacketField{"levels", &SampleRecord::levels, 3}, PacketField{"marks", &SampleRecord::marks});
};

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the valid bytes. Data() is the whole buffer and can be longer after a Clear().
Bytes Valid(const PacketData& p) { return {p.Bytes().begin(), p.Bytes().end()}; }

PacketData FromBytes(const Bytes& bytes) {
    PacketData p;
    p.PushBytes(bytes);
    return p;
}

TEST(PacketData, WireExampleIsByteExact) {
    PacketData p;
    p.PushInt(1);
    p.PushDouble(2.5);
    p.PushString("Ab");
    // Four bytes of int, eight of double (2.5 is 0x4004000000000000, low byte first), a count of
    // 2, then two bytes for each letter: 4 + 8 + 2 + 4 = 18.
    EXPECT_EQ(Valid(p), (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x40, 0x02, 0, 0x41, 0, 0x62, 0}));
    EXPECT_EQ(p.Size(), 18);
    // Growth is exact, not doubled.
    EXPECT_EQ(p.Data().size(), 18u);
    PacketData empty;
    empty.PushString("");
    empty.PushUTF8String("");
    // An empty string still writes its two-byte count, in both forms.
    EXPECT_EQ(Valid(empty), (Bytes{0, 0, 0, 0}));
}

TEST(PacketData, EveryTypedValueRoundTripsAtItsLimits) {
    PacketData p;
    p.PushByte(0xFF);
    p.PushBool(true);
    p.PushBool(false);
    p.PushShort(std::numeric_limits<std::int16_t>::min());
    p.PushUShort(0xFFFF);
    p.PushInt(std::numeric_limits<std::int32_t>::min());
    p.PushUInt(0xFFFFFFFFu);
    p.PushLong(std::numeric_limits<std::int64_t>::min());
    p.PushULong(0xFFFFFFFFFFFFFFFFull);
    p.PushFloat(-1.5f);
    p.PushDouble(1e300);
    p.PushString("");
    p.PushString("辦公室 ok \U0001F600");
    p.PushUTF8String("日本語");
    EXPECT_EQ(p.GetByte(), 0xFF);
    EXPECT_TRUE(p.GetBool());
    EXPECT_FALSE(p.GetBool());
    EXPECT_EQ(p.GetShort(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(p.GetUShort(), 0xFFFF);
    EXPECT_EQ(p.GetInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(p.GetUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(p.GetLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(p.GetULong(), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(p.GetFloat(), -1.5f);
    EXPECT_EQ(p.GetDouble(), 1e300);
    EXPECT_EQ(p.GetString(), "");
    EXPECT_EQ(p.GetString(), "辦公室 ok \U0001F600");
    EXPECT_EQ(p.GetUTF8String(), "日本語");
    // The cursor ends exactly at the end, so each get consumed as much as its push wrote.
    EXPECT_EQ(p.Index(), p.Size());
}

TEST(PacketData, Utf16CountIsCodeUnitsAndUtf8CountIsBytes) {
    PacketData p;
    p.PushString("\U0001F600é");  // surrogate pair + one unit
    // The count is read as a plain number: two units for the emoji and one for the accented
    // letter.
    EXPECT_EQ(p.GetUShort(), 3);
    p.Clear();
    p.PushUTF8String("\U0001F600é");  // 4 + 2 bytes
    EXPECT_EQ(p.GetUShort(), 6);
}

// Each reader on a buffer one byte short of its value: zero, cursor unchanged.
TEST(PacketData, ShortBufferGetsReturnZeroWithoutMoving) {
    struct Case {
        const char* name;
        // Fewest bytes the read needs. For strings that is the two-byte count.
        int width;
        std::function<bool(PacketData&)> readIsZero;
    };
    const std::vector<Case> cases = {
        {"byte", 1, [](PacketData& p) { return p.GetByte() == 0; }},
        {"bool", 1, [](PacketData& p) { return !p.GetBool(); }},
        {"short", 2, [](PacketData& p) { return p.GetShort() == 0; }},
        {"ushort", 2, [](PacketData& p) { return p.GetUShort() == 0; }},
        {"int", 4, [](PacketData& p) { return p.GetInt() == 0; }},
        {"uint", 4, [](PacketData& p) { return p.GetUInt() == 0; }},
        {"long", 8, [](PacketData& p) { return p.GetLong() == 0; }},
        {"ulong", 8, [](PacketData& p) { return p.GetULong() == 0; }},
        {"float", 4, [](PacketData& p) { return p.GetFloat() == 0.0f; }},
        {"double", 8, [](PacketData& p) { return p.GetDouble() == 0.0; }},
        {"string", 2, [](PacketData& p) { return p.GetString().empty(); }},
        {"utf8", 2, [](PacketData& p) { return p.GetUTF8String().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler is not zero, so a reader that used the partial bytes would return something
        // other than zero. Width 1 leaves an empty buffer.
        PacketData p = FromBytes(Bytes(static_cast<std::size_t>(c.width - 1), 0x7F));
        EXPECT_TRUE(c.readIsZero(p));
        EXPECT_EQ(p.Index(), 0);
        PacketData empty;
        EXPECT_TRUE(c.readIsZero(empty));
        EXPECT_EQ(empty.Index(), 0);
    }
}

TEST(PacketData, GetBoolIsTrueOnlyForOneAndConsumesAnyByte) {
    PacketData p = FromBytes({2, 1, 0xFF});
    EXPECT_FALSE(p.GetBool());
    EXPECT_EQ(p.Index(), 1);
    EXPECT_TRUE(p.GetBool());
    EXPECT_FALSE(p.GetBool());
}

TEST(PacketData, StringWithMissingUnitsConsumesOnlyTheCount) {
    // The count promises five units but two are there. The get gives an empty string and stops
    // just behind the count, so the next read would start at 'a'.
    PacketData p = FromBytes({0x05, 0x00, 'a', 0, 'b', 0});
    EXPECT_EQ(p.GetString(), "");
    EXPECT_EQ(p.Index(), 2);
    // The same in bytes: five promised, four present.
    PacketData u = FromBytes({0x05, 0x00, 'a', 'b', 'c', 'd'});
    EXPECT_EQ(u.GetUTF8String(), "");
    EXPECT_EQ(u.Index(), 2);
    PacketData e = FromBytes({0, 0});
    EXPECT_EQ(e.GetString(), "");
    EXPECT_EQ(e.Index(), 2);
}

TEST(PacketData, TheTwoStringFormsAreNotInterchangeable) {
    PacketData p;
    p.PushString("Ab");
    // "Ab" is stored as 02 00 41 00 62 00. The UTF-8 reader takes the 2 as a byte count and so
    // returns 'A' and a zero byte.
    EXPECT_EQ(p.GetUTF8String(), std::string("A\0", 2));
}

TEST(PacketData, DamagedStringBytesDecodeToReplacementCharacters) {
    PacketData u = FromBytes({0x03, 0x00, 0xC3, 0x28, 'x'});  // bad continuation byte
    // 0xC3 opens a two-byte sequence, but 0x28 is a plain '(' and cannot continue it. Only the bad
    // lead byte is replaced; the bracket survives.
    EXPECT_EQ(u.GetUTF8String(), "\uFFFD(x");
    PacketData s = FromBytes({0x02, 0x00, 0x00, 0xD8, 'x', 0});  // lone high surrogate
    EXPECT_EQ(s.GetString(), "\uFFFDx");
}

TEST(PacketData, OverlongStringsAreCutAtTheCountLimitNotWrapped) {
    engine::LogCapture log;
    PacketData p;
    p.PushString(std::string(70000, 'z'));
    // A count wrapped to 16 bits would be 70000 - 65536 = 4464, with the rest of the text read as
    // later values.
    EXPECT_EQ(p.Size(), 2 + 2 * 65535);
    EXPECT_EQ(p.GetString().size(), 65535u);
    p.Clear();
    // A cut never splits a multi-byte character.
    std::string text = std::string(65534, 'a') + "é";
    // 65534 + 2 bytes is one over the limit of 65535. Cutting right at the limit would keep half
    // of the last letter, so the whole letter goes.
    p.PushUTF8String(text);
    EXPECT_EQ(p.GetUTF8String(), std::string(65534, 'a'));
    // One error for each of the two cuts.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(PacketData, ClearReusesTheBufferAndPushOverwritesFromZero) {
    PacketData p;
    // Fills eight bytes with 0xFF, so leftovers are easy to tell from the byte pushed later.
    p.PushLong(-1);
    p.Clear();
    p.PushByte(7);
    EXPECT_EQ(p.Size(), 1);
    EXPECT_EQ(p.Index(), 0);
    // Clear() resets size and cursor but keeps the storage: eight bytes remain, of which one is
    // valid. Code that saves or sends Data() instead of Bytes() would include the stale ones.
    EXPECT_EQ(p.Data().size(), 8u);
    EXPECT_EQ(p.Data()[0], 7);
    EXPECT_EQ(p.Data()[1], 0xFF);
    p.Release();
    EXPECT_TRUE(p.Data().empty());
    EXPECT_EQ(p.Size(), 0);
}

TEST(PacketData, MoveDataToHeadKeepsOnlyUnreadBytes) {
    PacketData p = FromBytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Read for its effect alone: it moves the cursor past the first four bytes.
    p.GetInt();
    p.MoveDataToHead();
    EXPECT_EQ(p.Size(), 6);
    EXPECT_EQ(p.Index(), 0);
    EXPECT_EQ(Valid(p), (Bytes{4, 5, 6, 7, 8, 9}));
    PacketData none;
    none.MoveDataToHead();
    EXPECT_EQ(none.Size(), 0);
}

TEST(PacketData, PushBytesRangeChecks) {
    const Bytes src{1, 2, 3, 4};
    PacketData p;
    p.PushBytes(src, 1, 2);
    // A negative start, a range past the end (3 + 2 > 4), a zero length and an empty source each
    // add nothing, so just the 2 and 3 from the first call remain.
    p.PushBytes(src, -1, 2);
    p.PushBytes(src, 3, 2);
    p.PushBytes(src, 0, 0);
    p.PushBytes(std::span<const std::uint8_t>{}, 0, 1);
    EXPECT_EQ(Valid(p), (Bytes{2, 3}));
    // Null is ignored; the call after it appends all four source bytes, taking the size from 2 to
    // 6.
    p.LoadTextAstData(nullptr);
    p.LoadTextAstData(&src);
    EXPECT_EQ(p.Size(), 6);
}

TEST(PacketData, GetBytesNeedsEnoughValidBytes) {
    PacketData p = FromBytes({1, 2, 3});
    EXPECT_FALSE(p.GetBytes(4).has_value());
    EXPECT_FALSE(p.GetBytes(0).has_value());
    EXPECT_FALSE(p.GetBytes(-1).has_value());
    // Refused requests, including the zero and negative ones, leave the cursor where it was.
    EXPECT_EQ(p.Index(), 0);
    EXPECT_EQ(p.GetBytes(2), (Bytes{1, 2}));
    EXPECT_EQ(p.Index(), 2);
}

TEST(PacketData, GenericFamilyDispatchesAndReportsGetErrors) {
    PacketData p;
    p.Push<std::int32_t>(42);
    p.Push<double>(0.25);
    // The second argument picks the UTF-8 form: 2 + 1 bytes here, against 2 + 2 for the UTF-16
    // default on the next line. The reader has to be given the same choice.
    p.Push<std::string>("x", true);
    p.Push<std::string>("y");
    p.Push<bool>(true);
    EXPECT_EQ(p.Size(), 4 + 8 + 3 + 4 + 1);
    EXPECT_EQ(p.Get<std::int32_t>(), 42);
    EXPECT_FALSE(p.IsGetError());
    EXPECT_EQ(p.Get<double>(), 0.25);
    EXPECT_EQ(p.Get<std::string>(true), "x");
    EXPECT_EQ(p.Get<std::string>(false), "y");
    EXPECT_TRUE(p.Get<bool>());
    // Nothing is left, so the value is a zero that looks genuine; IsGetError() is what tells the
    // two apart.
    EXPECT_EQ(p.Get<std::int64_t>(), 0);
    EXPECT_TRUE(p.IsGetError());
}

TEST(PacketData, TryGetRefusesPartialValues) {
    // The count asks for three UTF-16 units and one is present. Unlike GetString, TryGet then
    // leaves both the target and the cursor alone, count included.
    PacketData p = FromBytes({0x03, 0x00, 'a', 0});
    std::string s = "keep";
    EXPECT_FALSE(p.TryGet(s));
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(p.Index(), 0);
    std::int32_t i = 9;
    EXPECT_TRUE(p.TryGet(i));
    // The cursor never moved, so the same four bytes 03 00 61 00 now read as one little-endian
    // int.
    EXPECT_EQ(i, 0x00610003);
    EXPECT_FALSE(p.TryGet(i));
}

TEST(PacketData, RecordCodecWritesFieldsInOrderWithoutCounts) {
    SampleRecord r;
    r.id = 5;
    r.text = "hi";
    r.flag = true;
    r.amount = 2.5;
    r.levels = {1, 2, 3};
    r.marks = {true, false};
    PacketData p;
    p.Push(r);
    // The text takes 2 + 2 * 2 bytes. The arrays take just their elements, three of two bytes and
    // two of one byte, with no count in front.
    EXPECT_EQ(p.Size(), 4 + 6 + 1 + 8 + 6 + 2);

    SampleRecord back;
    // Filled beforehand to show that decoding replaces old elements and does not keep them.
    back.marks = {true, true, true};
    EXPECT_TRUE(p.GetTypeData(&back, false));
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.text, "hi");
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.amount, 2.5);
    EXPECT_EQ(back.levels, (std::vector<std::uint16_t>{1, 2, 3}));
    // An array field without a declared size comes back empty.
    EXPECT_TRUE(back.marks.empty());
    EXPECT_FALSE(p.GetTypeData<SampleRecord>(nullptr, false));
}

TEST(PacketData, RecordDecodedFromTruncatedBytesGetsZeroes) {
    // Holds the id and a text count of 5 with no text behind it. The text comes back empty, and
    // the fields after it find no bytes and read as zero.
    PacketData p = FromBytes({7, 0, 0, 0, 0x05, 0x00});
    SampleRecord r = p.Get<SampleRecord>(false);
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.text, "");
    EXPECT_FALSE(r.flag);
    // Still three elements, because the length comes from the declaration and not from the bytes.
    EXPECT_EQ(r.levels, (std::vector<std::uint16_t>{0, 0, 0}));
}

TEST(PacketData, RecordSizeCheckLogsAnOverlongString) {
    engine::LogCapture log;
    SampleRecord r;
    // One unit more than a 16-bit count can hold.
    r.text = std::string(65536, 'q');
    PacketData p;
    p.PushTypeData(&r);
    EXPECT_TRUE(log.Contains("SampleRecord PacketData PushTypeData size error"));
}

TEST(PacketData, RecordsListingTheirOwnFieldsUseTheSameCodec) {
    // The text table is written in the UTF-8 form and read with isUTF8.
    PacketData p;
    p.PushInt(30003);
    // Pushed in the record's field order after the id: the third text is the JP one, the fourth
    // the EN one.
    for (const char* s : {"企劃", "企划", "企画", "Planning"}) p.PushUTF8String(s);
    TTextData row = p.Get<TTextData>(true);
    EXPECT_EQ(row.textID, 30003);
    EXPECT_EQ(row.textStr_JP, "企画");
    EXPECT_EQ(row.textStr_EN, "Planning");
    EXPECT_EQ(p.Index(), p.Size());

    // The encoder always writes the UTF-16 form and skips fields without a wire form.
    engine::LogCapture log;
    TSkillData skill(true);
    skill.Id = 10001;
    skill.IconName = "Icon";
    skill.CoolDownOver.Ticks = 99;
    PacketData q;
    q.PushTypeData(&skill);
    EXPECT_EQ(q.Size(), 48 + 8 + 4);  // the cool-down end (a date-time) has no wire form
    // Leaving out the date-time is normal for this codec, so it must not log an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    TSkillData back = q.Get<TSkillData>(false);
    EXPECT_EQ(back.Id, 10001);
    EXPECT_EQ(back.IconName, "Icon");
}

TEST(PacketData, FilesRoundTripPlainAndXored) {
    test::TempDir dir;
    PacketData p;
    p.PushInt(0x11223344);
    p.PushString("ab");
    const Bytes plain = Valid(p);

    ASSERT_TRUE(p.SaveToFile(dir.File("deep/er/plain.dat"), false));
    EXPECT_EQ(test::ReadBytes(dir.File("deep/er/plain.dat")), plain);

    // A fixed seed makes the key repeatable, so the check for a non-zero key cannot fail now and
    // then.
    GData::mRandomSeed().seed(7);
    ASSERT_TRUE(p.Save(dir.File("x.dat"), true));
    const Bytes xored = test::ReadBytes(dir.File("x.dat"));
    // The extra byte is the key, stored in front of the payload.
    ASSERT_EQ(xored.size(), plain.size() + 1);
    const std::uint8_t key = xored[0];
    // XOR with zero changes nothing, so such a key could not show that the payload was encoded.
    ASSERT_NE(key, 0) << "a seed whose first key changes the bytes";
    Bytes expected{key};
    for (auto b : plain) expected.push_back(static_cast<std::uint8_t>(b ^ key));
    EXPECT_EQ(xored, expected);
    // The buffer in memory is still the plain one.
    EXPECT_EQ(Valid(p), plain);

    PacketData q;
    ASSERT_TRUE(q.Read(dir.File("x.dat"), true));
    // The cursor starts behind the key byte, which stays in the buffer.
    EXPECT_EQ(q.Index(), 1);
    EXPECT_EQ(q.GetInt(), 0x11223344);
    EXPECT_EQ(q.GetString(), "ab");
}

// The XOR keys are drawn from the run's shared generator: the same seed gives
// the same keys, and every key moves the generator on.
TEST(PacketData, XorKeysComeFromTheSharedGenerator) {
    test::TempDir dir;
    PacketData p;
    p.PushInt(42);
    // Saves the same packet four times and collects the leading key bytes. at(0) throws on an
    // empty file, which fails the test instead of reading out of bounds.
    auto keys = [&] {
        Bytes drawn;
        for (int i = 0; i < 4; ++i) {
            const std::string file = dir.File("k" + std::to_string(i) + ".dat");
            EXPECT_TRUE(p.Save(file, true));
            drawn.push_back(test::ReadBytes(file).at(0));
        }
        return drawn;
    };
    // A reference, so seeding it changes the generator the saves draw from.
    std::mt19937& shared = GData::mRandomSeed();
    shared.seed(2024);
    // A copy of the state. Comparing two generators compares their states, which shows whether a
    // number was drawn without taking one.
    const std::mt19937 before = shared;
    const Bytes first = keys();
    EXPECT_NE(shared, before) << "the saves drew from the shared generator";
    shared.seed(2024);
    EXPECT_EQ(keys(), first);
}

TEST(PacketData, MissingFileLeavesNothingToRead) {
    test::TempDir dir;
    PacketData p;
    // Old content, so the checks below show that a failed read also discards what the packet held.
    p.PushInt(3);
    EXPECT_FALSE(p.ReadFromFile(dir.File("absent.dat"), false));
    EXPECT_EQ(p.Size(), 0);
    EXPECT_EQ(p.Get<std::int32_t>(), 0);
    EXPECT_TRUE(p.IsGetError());
    // An empty XOR file has no key byte to skip.
    test::WriteBytes(dir.File("empty.dat"), {});
    // An empty file counts as read; the get after it follows the usual rule for missing bytes.
    EXPECT_TRUE(p.ReadFromFile(dir.File("empty.dat"), true));
    EXPECT_EQ(p.GetByte(), 0);
}

TEST(PacketData, EmptyBufferSavesAnEmptyFile) {
    test::TempDir dir;
    PacketData p;
    // With no payload no key byte is written either, so the file has zero bytes even with XOR on.
    ASSERT_TRUE(p.SaveToFile(dir.File("e.dat"), true));
    EXPECT_TRUE(test::ReadBytes(dir.File("e.dat")).empty());
}

TEST(PacketData, SaveIntoAnUnwritablePlaceFailsCleanly) {
    test::TempDir dir;
    // A regular file where the save needs a folder, so the path below it cannot be created.
    test::WriteBytes(dir.File("blocker"), {1});
    PacketData p;
    p.PushInt(1);
    engine::LogCapture log;
    EXPECT_FALSE(p.SaveToFile(dir.File("blocker/inside.dat"), false));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace

}  // namespace brindlex
