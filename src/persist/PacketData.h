#pragma once
// Growable little-endian byte buffer with separate write and read cursors. It
// is the byte format of the save files and the binary data tables: no header,
// no type tags, no alignment; a reader must know the sequence it expects.
// Every get past the valid bytes fails safely (zero value, cursor unchanged).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/Log.h"

namespace brindlex {

// Number of UTF-16 code units of a UTF-8 text.
std::size_t Utf8ToUtf16Length(std::string_view utf8);

// One field of a record for the record codec: its name (for error lines), the
// member, and the element count an array field is read back with (0 = none).
template <class Record, class Member>
struct PacketField {
    const char* name;
    Member Record::*member;
    int sizeConst = 0;
};

// A record opts into the codec by specialising this with
//   static constexpr std::string_view Name = "TTextData";
//   static constexpr auto Fields = std::make_tuple(PacketField{"textID", &TTextData::textID}, ...);
// listing its fields in declaration order.
template <class Record>
struct PacketRecord;

template <class Record>
concept HasPacketRecordTraits = requires {
    PacketRecord<Record>::Name;
    PacketRecord<Record>::Fields;
};

// Records that list their own fields with a static VisitFields(record, f)
// calling f(name, field) in declaration order are accepted as well.
struct PacketFieldProbe {
    template <class V>
    void operator()(const char*, V&) const {}
};
template <class Record>
concept HasVisitFields = requires(Record& r) { Record::VisitFields(r, PacketFieldProbe{}); };

template <class Record>
concept PacketRecordType = HasPacketRecordTraits<Record> || HasVisitFields<Record>;

// Readable name of a type for error lines.
std::string PacketTypeName(const char* mangled);

class PacketData {
public:
    // Longest string the 16-bit count can describe.
    static constexpr int kMaxStringUnits = 65535;
    // Largest buffer the int cursors can address.
    static constexpr std::int64_t kMaxBufferBytes = 0x7FFFFFFF;

    PacketData() = default;

    int Index() const { return mGetIndex; }
    int Size() const { return mPushIndex; }
    const std::vector<std::uint8_t>& Data() const { return mData; }
    // The valid bytes [0, Size).
    std::span<const std::uint8_t> Bytes() const {
        return {mData.data(), static_cast<std::size_t>(mPushIndex)};
    }
    // True when the last generic get consumed no bytes.
    bool IsGetError() const { return mGetIndex == mOldGetIndex; }

    void Clear();
    void Release();
    void AllocateSize(int dataSize);
    void PushBytes(std::span<const std::uint8_t> dataBytes);
    void PushBytes(std::span<const std::uint8_t> dataBytes, int dataIndex, int dataSize);
    std::optional<std::vector<std::uint8_t>> GetBytes(int dataSize);
    void MoveDataToHead();
    // Appends all bytes of a loaded text resource; nothing for none.
    void LoadTextAstData(const std::vector<std::uint8_t>* textAst);

    void PushByte(std::uint8_t v) { PushRaw(v); }
    void PushBool(bool v) { PushRaw(static_cast<std::uint8_t>(v ? 1 : 0)); }
    void PushShort(std::int16_t v) { PushRaw(v); }
    void PushUShort(std::uint16_t v) { PushRaw(v); }
    void PushInt(std::int32_t v) { PushRaw(v); }
    void PushUInt(std::uint32_t v) { PushRaw(v); }
    void PushLong(std::int64_t v) { PushRaw(v); }
    void PushULong(std::uint64_t v) { PushRaw(v); }
    void PushFloat(float v) { PushRaw(v); }
    void PushDouble(double v) { PushRaw(v); }
    // UTF-16 form; the text is UTF-8 (or already UTF-16).
    void PushString(std::string_view utf8);
    void PushString(std::u16string_view units);
    // UTF-8 form.
    void PushUTF8String(std::string_view utf8);

    std::uint8_t GetByte() { return GetRaw<std::uint8_t>(); }
    // True only for the byte 1; any byte is consumed.
    bool GetBool() { return GetRaw<std::uint8_t>() == 1; }
    std::int16_t GetShort() { return GetRaw<std::int16_t>(); }
    std::uint16_t GetUShort() { return GetRaw<std::uint16_t>(); }
    std::int32_t GetInt() { return GetRaw<std::int32_t>(); }
    std::uint32_t GetUInt() { return GetRaw<std::uint32_t>(); }
    std::int64_t GetLong() { return GetRaw<std::int64_t>(); }
    std::uint64_t GetULong() { return GetRaw<std::uint64_t>(); }
    float GetFloat() { return GetRaw<float>(); }
    double GetDouble() { return GetRaw<double>(); }
    // UTF-16 form, returned as UTF-8. The count is consumed even when the
    // units that should follow are missing (then "" is returned).
    std::string GetString();
    std::u16string GetStringUtf16();
    // UTF-8 form; invalid sequences become U+FFFD.
    std::string GetUTF8String();

    // Strict reads for callers that must tell a short buffer from a zero:
    // false (and nothing consumed) when the whole value is not there.
    template <class T>
    bool TryGet(T& out, bool isUTF8 = false);

    // Generic family: typed dispatch, strings by isUTF8, records via the codec.
    template <class T>
    void Push(const T& pushData, bool isUTF8 = false);
    template <class T>
    T Get(bool isUTF8 = false);
    template <class T>
    T Get(T dataObj, bool isUTF8);
    template <class T>
    T& GetData(T& dataObj, bool isUTF8);

    // Record codec.
    template <PacketRecordType T>
    void PushTypeData(const T* dataObj);
    template <PacketRecordType T>
    bool GetTypeData(T* dataObj, bool isUTF8);
    template <class R, class M>
    static int GetArraySize(const PacketField<R, M>& field) {
        return field.sizeConst > 0 ? field.sizeConst : 0;
    }

    // Whole-buffer files. The write is crash-safe (temporary file + rename).
    // With isXor a key byte drawn from SharedRandom() is written first and
    // every byte is XORed with it; the buffer in memory is left as it was.
    // Returns false on failure.
    bool SaveToFile(const std::string& fPath, bool isXor);
    bool Save(const std::string& fPath, bool isXor) { return SaveToFile(fPath, isXor); }
    // Replaces the buffer with the file's bytes; false when there is no readable
    // file (Size is 0 then and the old buffer stays). Index is only set by the
    // XOR form (to 1, past the key), so callers Clear() first.
    bool ReadFromFile(const std::string& fPath, bool isXor);
    bool Read(const std::string& fPath, bool isXor) { return ReadFromFile(fPath, isXor); }

private:
    template <class T>
    static constexpr bool kIsScalar =
        std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> ||
        std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> ||
        std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
        std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
        std::is_same_v<T, float> || std::is_same_v<T, double>;
    template <class T>
    static constexpr bool kIsArrayElement =
        std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> ||
        std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> ||
        std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>;
    template <class T>
    struct IsVector : std::false_type {};
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type {
        using Element = E;
    };

    bool Reserve(std::int64_t extra);  // grows for a push of extra bytes
    void PushUnits(std::u16string_view units);
    template <class T>
    void PushRaw(T v);
    template <class T>
    T GetRaw();
    template <class T>
    void PushScalar(const T& v);
    template <class T>
    T GetScalar();
    template <class M>
    bool EncodeField(const M& value);
    template <class M>
    bool DecodeField(M& value, int arraySize, bool isUTF8);
    template <class T, class F>
    static void ForEachField(T& dataObj, F&& f);
    template <class T>
    static std::string RecordName();
    template <class T>
    struct IsStdArray : std::false_type {};
    template <class E, std::size_t N>
    struct IsStdArray<std::array<E, N>> : std::true_type {
        using Element = E;
        static constexpr int Count = static_cast<int>(N);
    };

    std::vector<std::uint8_t> mData;  // empty = no buffer; size = capacity
    int mPushIndex = 0;
    int mGetIndex = 0;
    int mOldGetIndex = 0;
    int mFinalSize = 0;
};

// ---- template implementation ----

template <class T>
void PacketData::PushRaw(T v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!Reserve(sizeof(T))) return;
    std::uint64_t bits = 0;
    if constexpr (sizeof(T) == 1) {
        bits = static_cast<std::uint8_t>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        bits = std::bit_cast<U>(v);
    } else {
        bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
    }
    for (std::size_t i = 0; i < sizeof(T); ++i)
        mData[static_cast<std::size_t>(mPushIndex) + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    mPushIndex += static_cast<int>(sizeof(T));
}

template <class T>
T PacketData::GetRaw() {
    if (mGetIndex < 0 || static_cast<std::int64_t>(mPushIndex) < static_cast<std::int64_t>(mGetIndex) + static_cast<std::int64_t>(sizeof(T)))
        return T{};
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::uint64_t>(mData[static_cast<std::size_t>(mGetIndex) + i]) << (8 * i);
    mGetIndex += static_cast<int>(sizeof(T));
    if constexpr (std::is_same_v<T, bool>) {
        return bits == 1;
    } else if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        return std::bit_cast<T>(static_cast<U>(bits));
    } else {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
}

template <class T>
void PacketData::PushScalar(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        PushBool(v);
    } else {
        PushRaw(v);
    }
}

template <class T>
T PacketData::GetScalar() {
    if constexpr (std::is_same_v<T, bool>) {
        return GetBool();
    } else {
        return GetRaw<T>();
    }
}

template <class T>
bool PacketData::TryGet(T& out, bool isUTF8) {
    if constexpr (kIsScalar<T>) {
        if (mGetIndex < 0 || static_cast<std::int64_t>(mPushIndex) - mGetIndex < static_cast<std::int64_t>(sizeof(T)))
            return false;
        out = GetScalar<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        const int start = mGetIndex;
        if (mGetIndex < 0 || mPushIndex - mGetIndex < 2) return false;
        const std::int64_t n = GetUShort();
        const std::int64_t need = isUTF8 ? n : 2 * n;
        if (mPushIndex - mGetIndex < need) {
            mGetIndex = start;
            return false;
        }
        mGetIndex = start;
        out = isUTF8 ? GetUTF8String() : GetString();
        return true;
    } else {
        static_assert(kIsScalar<T>, "TryGet supports the scalar types and std::string");
        return false;
    }
}

template <class T>
void PacketData::Push(const T& pushData, bool isUTF8) {
    try {
        if constexpr (kIsScalar<T>) {
            PushScalar(pushData);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            if (isUTF8) {
                PushUTF8String(pushData);
            } else {
                PushString(std::string_view(pushData));
            }
        } else if constexpr (PacketRecordType<T>) {
            PushTypeData(&pushData);
        } else {
            static_assert(PacketRecordType<T>, "type has no wire form");
        }
    } catch (const std::exception& e) {
        engine::Log::Error("PacketData Push failed: ", e.what());
    }
}

template <class T>
T PacketData::Get(bool isUTF8) {
    T value{};
    return GetData(value, isUTF8);
}

template <class T>
T PacketData::Get(T dataObj, bool isUTF8) {
    GetData(dataObj, isUTF8);
    return dataObj;
}

template <class T>
T& PacketData::GetData(T& dataObj, bool isUTF8) {
    mOldGetIndex = mGetIndex;
    try {
        if constexpr (kIsScalar<T>) {
            dataObj = GetScalar<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            dataObj = isUTF8 ? GetUTF8String() : GetString();
        } else if constexpr (PacketRecordType<T>) {
            GetTypeData(&dataObj, isUTF8);
        } else {
            static_assert(PacketRecordType<T>, "type has no wire form");
        }
    } catch (const std::exception& e) {
        engine::Log::Error("PacketData Get failed: ", e.what());
    }
    return dataObj;
}

template <class M>
bool PacketData::EncodeField(const M& value) {
    if constexpr (kIsScalar<M>) {
        PushScalar(value);
        mFinalSize += static_cast<int>(sizeof(M));
    } else if constexpr (std::is_same_v<M, std::string>) {
        PushString(std::string_view(value));
        mFinalSize += 2 * static_cast<int>(Utf8ToUtf16Length(value)) + 2;
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        if constexpr (kIsArrayElement<E>) {
            for (const auto& element : value) PushScalar(static_cast<E>(element));
            mFinalSize += static_cast<int>(value.size() * sizeof(E));
        } else {
            return false;
        }
    } else if constexpr (IsStdArray<M>::value) {
        using E = typename IsStdArray<M>::Element;
        if constexpr (kIsArrayElement<E>) {
            for (const auto& element : value) PushScalar(element);
            mFinalSize += static_cast<int>(value.size() * sizeof(E));
        } else {
            return false;
        }
    } else {
        return false;  // no wire form: the field is skipped
    }
    return true;
}

template <class M>
bool PacketData::DecodeField(M& value, int arraySize, bool isUTF8) {
    if constexpr (kIsScalar<M>) {
        value = GetScalar<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        value = isUTF8 ? GetUTF8String() : GetString();
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        if constexpr (kIsArrayElement<E>) {
            M elements(static_cast<std::size_t>(std::max(0, arraySize)));
            for (std::size_t i = 0; i < elements.size(); ++i) elements[i] = GetScalar<E>();
            value = std::move(elements);
        } else {
            return false;
        }
    } else if constexpr (IsStdArray<M>::value) {
        // A fixed-size array declares its own element count.
        using E = typename IsStdArray<M>::Element;
        if constexpr (kIsArrayElement<E>) {
            for (auto& element : value) element = GetScalar<E>();
        } else {
            return false;
        }
    } else {
        return false;
    }
    return true;
}

template <class T, class F>
void PacketData::ForEachField(T& dataObj, F&& f) {
    using R = std::remove_const_t<T>;
    if constexpr (HasPacketRecordTraits<R>) {
        std::apply([&](const auto&... fields) { (f(fields.name, dataObj.*(fields.member), GetArraySize(fields)), ...); },
                   PacketRecord<R>::Fields);
    } else {
        R::VisitFields(dataObj, [&](const char* name, auto& field) {
            using M = std::remove_cvref_t<decltype(field)>;
            int size = 0;
            if constexpr (IsStdArray<M>::value) size = IsStdArray<M>::Count;
            f(name, field, size);
        });
    }
}

template <class T>
std::string PacketData::RecordName() {
    if constexpr (HasPacketRecordTraits<T>) {
        return std::string(PacketRecord<T>::Name);
    } else {
        return PacketTypeName(typeid(T).name());
    }
}

template <PacketRecordType T>
void PacketData::PushTypeData(const T* dataObj) {
    if (dataObj == nullptr) return;
    mFinalSize = 0;
    const int start = mPushIndex;
    bool failed = false;
    ForEachField(*dataObj, [&](const char* name, const auto& field, int) {
        if (failed) return;
        try {
            EncodeField(field);
        } catch (const std::exception&) {
            engine::Log::Error(name, " PacketData PushTypeData error");
            failed = true;
        }
    });
    if (failed) return;
    if (start + mFinalSize != mPushIndex)
        engine::Log::Error(RecordName<T>(), " PacketData PushTypeData size error");
}

template <PacketRecordType T>
bool PacketData::GetTypeData(T* dataObj, bool isUTF8) {
    if (dataObj == nullptr) return false;
    try {
        ForEachField(*dataObj, [&](const char*, auto& field, int arraySize) {
            DecodeField(field, arraySize, isUTF8);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(RecordName<T>(), " PacketData GetTypeData error: ", e.what());
        return false;
    }
    return true;
}

}  // namespace brindlex
