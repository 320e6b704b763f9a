// Seeded random damage to every reader of outside bytes: no crash, no read
// outside the buffer (run under the sanitizer build), cursors stay in range.
#include <gtest/gtest.h>

#include <random>

#include "engine/Log.h"
#include "persist/PacketData.h"
#include "persist/SaveGameLayout.h"
#include "persist/SaveFileReport.h"
#include "resources/ZLibUtil.h"

namespace brindlex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes its own copy and applies one to four random edits: flip a bit, cut the end, insert a byte,
// or overwrite one with 0xFF. An earlier cut can leave the buffer empty, so each edit guards
// against a modulo by zero.
Bytes Mutate(Bytes b, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 4) {
            case 0:
                if (!b.empty()) b[rng() % b.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                // The new size is below the old one, so this really shortens the buffer, possibly
                // to nothing.
                if (!b.empty()) b.resize(rng() % b.size());
                break;
            case 2:
                b.insert(b.begin() + static_cast<long>(b.empty() ? 0 : rng() % b.size()),
                         static_cast<std::uint8_t>(rng()));
                break;
            default:
                if (!b.empty()) b[rng() % b.size()] = 0xFF;
                break;
        }
    }
    return b;
}

Bytes ValidSave() {
    TPlayerData p(true);
    for (int k = 0; k < TPlayerData::kSkillCount; ++k)
        p.SkillList[static_cast<std::size_t>(k)].IconName = "Icon" + std::to_string(k);
    // The icon names set above give the packet filled strings, so damage can also hit fields of
    // varying length.
    PacketData packet;
    SaveGameLayout::EncodeGameSave(p, packet);
    return {packet.Bytes().begin(), packet.Bytes().end()};
}

TEST(DamagedInput, SaveAndCoolDownReadersSurviveRandomDamage) {
    engine::LogCapture quiet;
    // A fixed seed makes a failing round repeat exactly on the next run.
    std::mt19937 rng(20261223);
    const Bytes save = ValidSave();
    PacketData cd;
    SaveGameLayout::EncodeSkillCoolDown(TPlayerData(true), cd);
    const Bytes cool(cd.Bytes().begin(), cd.Bytes().end());
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const Bytes damaged = Mutate(i % 2 ? save : cool, rng);
        // Each buffer is read as both kinds, so the readers also meet data laid out for the other
        // one.
        for (auto kind : {SaveFileReport::Kind::GameSave, SaveFileReport::Kind::SkillCoolDown}) {
            const auto r = SaveFileReport::Inspect(damaged, kind);
            accepted += r.valid ? 1 : 0;
            // A message is required whether the buffer was accepted or refused.
            ASSERT_FALSE(r.message.empty());
        }
    }
    // Bit flips inside values keep the layout valid; truncations and inserts never do.
    EXPECT_GT(accepted, 0);
}

TEST(DamagedInput, EveryPacketGetStaysInsideTheValidBytes) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // Sizes run from 0 to 39, so some packets are empty from the start.
        Bytes bytes(rng() % 40);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        PacketData p;
        p.PushBytes(bytes);
        for (int step = 0; step < 30; ++step) {
            switch (rng() % 9) {
                case 0: p.GetByte(); break;
                case 1: p.GetShort(); break;
                case 2: p.GetInt(); break;
                case 3: p.GetLong(); break;
                case 4: p.GetDouble(); break;
                case 5: p.GetString(); break;
                case 6: p.GetUTF8String(); break;
                // Lengths run from -2 to 7, which includes negative ones and ones longer than what
                // is left.
                case 7: p.GetBytes(static_cast<int>(rng() % 10) - 2); break;
                default: p.MoveDataToHead(); break;
            }
            // Thirty calls soon use up so few bytes, so many of them ask for more than remains.
            // The cursor must stay between 0 and the size even then, and after the data is moved
            // to the head.
            ASSERT_GE(p.Index(), 0);
            ASSERT_LE(p.Index(), p.Size());
        }
    }
}

TEST(DamagedInput, InflateOfDamagedStreamsStaysInItsBuffer) {
    engine::LogCapture quiet;
    std::mt19937 rng(99);
    Bytes payload(20000);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i % 251);
    // Compress works on the optional in place, so the check below makes sure a stream came back
    // before it is damaged.
    std::optional<Bytes> stream = payload;
    ZLibUtil::Compress(stream);
    ASSERT_TRUE(stream);
    // Smaller than the 20000 byte payload, so even a stream that survives its damage has more to
    // give than fits.
    Bytes out(4096);
    for (int i = 0; i < 1500; ++i) {
        const Bytes damaged = Mutate(*stream, rng);
        const auto n = ZLibUtil::InflateInto(damaged, out.data(), out.size());
        // No value is an acceptable answer for a damaged stream. Only a reported length has to
        // respect the buffer.
        if (n) {
            ASSERT_LE(*n, out.size());
        }
        std::optional<Bytes> copy = damaged;
        // The cap of 30000 lies above the true payload size, so it limits only streams that damage
        // has made grow.
        ZLibUtil::DeCompress(copy, 30000);
        if (copy) {
            ASSERT_LE(copy->size(), 30000u);
        }
    }
}

}  // namespace
}  // namespace brindlex
