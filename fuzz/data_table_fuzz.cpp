// The shipped data tables as the loaders read them from their resources: the
// three binary tables, the common text table and the packet-section loader.
#include <cstdint>
#include <map>
#include <vector>

#include "FuzzSupport.h"
#include "rules/GData.h"
#include "rules/TextTableCodec.h"

using brindlex::GData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    if (size == 0) return 0;
    const auto bytes = fuzzsupport::Span(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: (void)GData::LoadSkillData(bytes); break;
        case 1: (void)GData::LoadMaxSkillData(bytes); break;
        case 2: (void)GData::LoadADRewardData(bytes); break;
        case 3: (void)GData::LoadCommonStrData(bytes); break;
        case 4: {
            brindlex::PacketData p;
            p.PushBytes(bytes);
            std::map<int, brindlex::TTextData> a;
            std::map<int, brindlex::TTextData> b;
            (void)GData::LoadStructData<int, brindlex::TTextData>(p, "fuzz", false, {&a, &b});
            break;
        }
    }
    // Look-ups on what was loaded, including keys that are not there.
    for (int key : {0, 1, 2, 100, -1}) {
        (void)GData::GetSkillData(key);
        (void)GData::GetMaxSkillData(key);
        (void)GData::GetADRewardData(key);
    }
    GData::ResetAll();
    return 0;
}
