// The packet byte format as save files and tables reach it: every typed get,
// both string forms, the strict reads, the record codec, and the whole-file
// read with and without the XOR key.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "persist/PacketData.h"
#include "rules/TextTableCodec.h"

using brindlex::PacketData;

namespace {

void ReadEverything(PacketData& p, std::uint8_t script) {
    // Walk the bytes with a sequence of gets chosen by the first input byte so
    // every cursor position meets every kind of read.
    for (int step = 0; step < 64 && p.Index() < p.Size(); ++step) {
        switch ((script + step) % 14) {
            case 0: (void)p.GetByte(); break;
            case 1: (void)p.GetBool(); break;
            case 2: (void)p.GetShort(); break;
            case 3: (void)p.GetUShort(); break;
            case 4: (void)p.GetInt(); break;
            case 5: (void)p.GetLong(); break;
            case 6: (void)p.GetFloat(); break;
            case 7: (void)p.GetDouble(); break;
            case 8: (void)p.GetString(); break;
            case 9: (void)p.GetUTF8String(); break;
            case 10: {
                std::string s;
                (void)p.TryGet(s, (step & 1) != 0);
                break;
            }
            case 11: {
                brindlex::TTextData row;
                (void)brindlex::DecodeRecordStrict(p, row, (step & 1) != 0);
                break;
            }
            case 12: {
                brindlex::TTextData row;
                p.GetTypeData(&row, (step & 1) != 0);
                break;
            }
            case 13: (void)p.GetBytes(p.GetUShort()); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    if (size == 0) return 0;
    const std::uint8_t script = data[0];
    {
        PacketData p;
        p.PushBytes(fuzzsupport::Span(data + 1, size - 1));
        ReadEverything(p, script);
        p.MoveDataToHead();
        (void)p.GetStringUtf16();
    }
    // The whole-file form, as the loaders read it.
    const auto path = fuzzsupport::ScratchDir() / "packet.bin";
    fuzzsupport::WriteFile(path, fuzzsupport::Span(data + 1, size - 1));
    for (bool isXor : {false, true}) {
        PacketData p;
        if (p.ReadFromFile(path.string(), isXor)) ReadEverything(p, script);
    }
    return 0;
}
