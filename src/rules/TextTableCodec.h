#pragma once
// The common text row in the packet record codec, and a strict record decoder
// that tells a complete record from one cut short by the end of the bytes.

#include <string_view>
#include <tuple>

#include "persist/PacketData.h"
#include "rules/Records.h"

namespace brindlex {

template <>
struct PacketRecord<TTextData> {
    static constexpr std::string_view Name = "TTextData";
    static constexpr auto Fields = std::make_tuple(
        PacketField<TTextData, std::int32_t>{"textID", &TTextData::textID},
        PacketField<TTextData, std::string>{"textStr", &TTextData::textStr},
        PacketField<TTextData, std::string>{"textStr_CN", &TTextData::textStr_CN},
        PacketField<TTextData, std::string>{"textStr_JP", &TTextData::textStr_JP},
        PacketField<TTextData, std::string>{"textStr_EN", &TTextData::textStr_EN});
};

// Decodes the record's scalar and string fields in order; false when the bytes
// end inside the record (fields read so far are kept in dataObj).
template <PacketRecordType T>
bool DecodeRecordStrict(PacketData& packData, T& dataObj, bool isUTF8) {
    bool ok = true;
    std::apply(
        [&](const auto&... fields) {
            auto one = [&](const auto& field) {
                if (ok) ok = packData.TryGet(dataObj.*(field.member), isUTF8);
            };
            (one(fields), ...);
        },
        PacketRecord<T>::Fields);
    return ok;
}

// The key of a record: its first field.
template <PacketRecordType T>
auto RecordKey(const T& dataObj) {
    return dataObj.*(std::get<0>(PacketRecord<T>::Fields).member);
}

}  // namespace brindlex
