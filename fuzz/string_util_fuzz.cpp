// Text the content code decodes: Base64, DES (key and IV from the input as
// well), hex, the number parsers and the substring helpers.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "resources/StringUtil.h"

using brindlex::StringUtil;

// The decoders get arbitrary text and their results are dropped, so a run shows only that each
// call comes back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    // The order of the cuts is part of the input format: key, IV, chk, then the text. Changing it
    // gives saved inputs another meaning.
    fuzzsupport::Splitter in(data, size);
    const std::string key = in.Part();
    const std::string iv = in.Part();
    // Besides being a string argument, chk lends its first byte as a signed length, as key does
    // for GetSubString. Byte 0xFF becomes -1, so negative values are reached too, and an empty
    // part gives 0.
    const std::string chk = in.Part();
    const std::string text = in.RestText();

    (void)StringUtil::FromBase64(text);
    (void)StringUtil::FromCryptDes(text, key, iv);
    (void)StringUtil::FromCryptDes(in.Rest(), fuzzsupport::Span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()),
                                   fuzzsupport::Span(reinterpret_cast<const std::uint8_t*>(iv.data()), iv.size()));
    (void)StringUtil::FromCryptDes(text, "brx_key8", "brx_iv_8");
    (void)StringUtil::HexToBytes(text);
    (void)StringUtil::ToInt(text);
    (void)StringUtil::ToInt(text, chk);
    (void)StringUtil::ToString(in.Rest());
    (void)StringUtil::Get8Char(text);
    (void)StringUtil::GetLengthCharFromEnd(text, static_cast<std::int32_t>(static_cast<std::int8_t>(chk.empty() ? 0 : chk[0])));
    (void)StringUtil::GetSubString(text, chk, static_cast<std::int32_t>(static_cast<std::int8_t>(key.empty() ? 0 : key[0])));
    (void)StringUtil::GetASCIILength(text);
    // What is encrypted must decrypt.
    const std::string enc = StringUtil::ToCryptDes(text, key, iv);
    // An empty result means there is nothing to decrypt. The decrypted text is not compared with
    // the original.
    if (!enc.empty()) (void)StringUtil::FromCryptDes(enc, key, iv);
    return 0;
}
