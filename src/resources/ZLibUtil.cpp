/*
 * Inflates zlib streams into two long-lived buffers, turns the result into files or a texture, and
 * builds the same formats in the other direction. For packages, AllocateBuffer has to run first;
 * each unpack then takes a BufferLease, inflates into gBuffer, compares the MD5 of the inflated
 * bytes and writes them out. For textures, Init has to run first; DeCompressPNG then unscrambles,
 * inflates into gPNGBuffer, checks a three-byte header and passes pixels to the store. The two
 * mutexes cover only the package buffer, so texture calls must not overlap. Compress and
 * DeCompress work on the caller's bytes and need neither buffer.
 */
#include "resources/ZLibUtil.h"

#include <zlib.h>

#include <cstring>
#include <mutex>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/render/TextureStore.h"
#include "resources/RMSGlobal.h"
#include "resources/StringUtil.h"

namespace brindlex {

namespace {

std::vector<std::uint8_t> gBuffer;  // empty = not allocated
// Bytes of gBuffer filled by the last successful inflate. It is 0 after a failed inflate or a
// release, which makes BufferData an empty span.
std::int32_t gDataLen = 0;
// The package buffer is filled by the download's writer thread while the main
// thread may ask to release it. One user at a time holds gBufferUse for a
// whole unpack; a release asked for meanwhile is carried out when that user
// is done, so nothing frees the buffer under an inflate or a hash.
std::mutex gBufferUse;
std::mutex gBufferState;  // guards the fields below and the allocation
// True from the start of a lease to its end; ReleaseBuffer reads it to choose between freeing now
// and leaving the job to the lease.
bool gBufferInUse = false;
bool gReleasePending = false;

// The caller must hold gBufferState, as both the lease's destructor and ReleaseBuffer do.
void FreeBuffer() {
    std::vector<std::uint8_t>().swap(gBuffer);  // clear() would keep the 11 MiB allocated
    gDataLen = 0;
}

// Holds the package buffer for one unpack.
class BufferLease {
public:
    // Locks gBufferUse first, which may wait for another unpack, and gBufferState only briefly
    // inside it. ReleaseBuffer takes gBufferState alone, so it does not wait for a running unpack.
    BufferLease() : mUse(gBufferUse) {
        std::lock_guard<std::mutex> state(gBufferState);
        gBufferInUse = true;
        mBuffer = {gBuffer.data(), gBuffer.size()};
    }
    // The buffer as it was when the lease began (empty: not allocated); it
    // stays in place until the lease ends.
    std::span<std::uint8_t> Buffer() const { return mBuffer; }
    // The body runs before mUse is unlocked, so no other lease can start between clearing the flag
    // and freeing the buffer. A lease that was waiting then finds an empty buffer, and its unpack
    // fails unless AllocateBuffer was called before it began.
    ~BufferLease() {
        std::lock_guard<std::mutex> state(gBufferState);
        gBufferInUse = false;
        if (gReleasePending) {
            gReleasePending = false;
            FreeBuffer();
        }
    }
    BufferLease(const BufferLease&) = delete;
    BufferLease& operator=(const BufferLease&) = delete;

private:
    std::lock_guard<std::mutex> mUse;
    std::span<std::uint8_t> mBuffer;
};
// Sized once by Init and not resized afterwards, which keeps gBufferPNGRawPtr valid.
std::vector<std::uint8_t> gPNGBuffer;
const std::uint8_t* gBufferPNGRawPtr = nullptr;
std::int32_t gPNGDataLen = 0;

// An empty expected digest means no check is wanted. Otherwise the comparison is case-sensitive
// against ToMD5's output, so the expected text has to be 32 upper-case hex digits.
bool MD5Matches(std::span<const std::uint8_t> payload, const std::string& chkMD5) {
    if (chkMD5.empty()) return true;
    return StringUtil::ToMD5(payload) == chkMD5;
}

// Reads four bytes, lowest first: 01 02 00 00 gives 513. The caller makes sure four bytes are
// there. Each byte is widened before its shift so that a high top byte does not shift into the
// sign bit of an int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

void ZLibUtil::Init() {
    // A repeated call changes nothing, so a pointer handed out earlier stays valid.
    if (!gPNGBuffer.empty()) return;
    gPNGBuffer.assign(PNG_BUFFER_SIZE, 0);
    // Skips the header: two bytes of size and one of format.
    gBufferPNGRawPtr = gPNGBuffer.data() + 3;
}

void ZLibUtil::AllocateBuffer() {
    std::lock_guard<std::mutex> state(gBufferState);
    // Allocating cancels a release that is still waiting for a lease to end; without this the
    // running unpack would free the buffer the caller has just asked for.
    gReleasePending = false;
    if (gBuffer.empty()) gBuffer.assign(BUFFER_SIZE, 0);
}

void ZLibUtil::ReleaseBuffer() {
    std::lock_guard<std::mutex> state(gBufferState);
    if (gBufferInUse) {
        gReleasePending = true;  // freed by the user when its unpack ends
        return;
    }
    FreeBuffer();
}

// A view, not a copy, read without a lock: it holds good until the next package inflate or
// release. The save methods use it only while they hold a lease.
std::span<const std::uint8_t> ZLibUtil::BufferData() {
    return {gBuffer.data(), static_cast<std::size_t>(gDataLen)};
}
std::int32_t ZLibUtil::DataLen() { return gDataLen; }
std::span<const std::uint8_t> ZLibUtil::PNGBufferData() {
    return {gPNGBuffer.data(), static_cast<std::size_t>(gPNGDataLen)};
}
std::int32_t ZLibUtil::PNGDataLen() { return gPNGDataLen; }
const std::uint8_t* ZLibUtil::BufferPNGRawPtr() { return gBufferPNGRawPtr; }

// Feeds input and output to zlib in pieces until the stream reports its end. Reaching the end is
// the only success, so a full buffer alone is not enough; bytes after the end of the stream are
// ignored.
std::optional<std::size_t> ZLibUtil::InflateInto(std::span<const std::uint8_t> source, std::uint8_t* out,
                                                 std::size_t capacity) {
    if (source.empty()) return std::nullopt;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    zs.next_in = const_cast<Bytef*>(source.data());
    std::size_t inLeft = source.size();
    std::size_t produced = 0;
    int rc = Z_OK;
    while (true) {
        // zlib counts in uInt, which can be narrower than size_t, so each turn offers at most 1
        // GiB. next_in is not set again because inflate moves it forward itself.
        const uInt inChunk = static_cast<uInt>(std::min<std::size_t>(inLeft, 1u << 30));
        zs.avail_in = inChunk;
        const std::size_t room = capacity - produced;
        std::uint8_t probe = 0;
        // With the buffer full, offer one spare byte: any output there means
        // the stream is larger than the buffer.
        zs.next_out = room > 0 ? out + produced : &probe;
        zs.avail_out = static_cast<uInt>(room > 0 ? std::min<std::size_t>(room, 1u << 30) : 1);
        const uInt outBefore = zs.avail_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t wrote = outBefore - zs.avail_out;
        inLeft -= inChunk - zs.avail_in;
        if (room == 0 && wrote > 0) {
            inflateEnd(&zs);
            return std::nullopt;  // larger than the buffer
        }
        produced += wrote;
        if (rc == Z_STREAM_END) break;
        // Z_BUF_ERROR only says that no progress was possible this turn, so it is judged
        // separately below. Any other code ends the attempt, including a request for a preset
        // dictionary.
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            inflateEnd(&zs);
            return std::nullopt;  // damaged stream
        }
        if (rc == Z_BUF_ERROR && inLeft == 0 && (wrote == 0)) {
            inflateEnd(&zs);
            return std::nullopt;  // input ended before the stream did
        }
    }
    inflateEnd(&zs);
    return produced;
}

bool ZLibUtil::DeCompressBuffer(std::span<const std::uint8_t> sourceBytes, std::span<std::uint8_t> buffer) {
    // Cleared before anything can fail, so a failed inflate cannot leave the previous package's
    // length behind.
    gDataLen = 0;
    if (buffer.empty()) {
        engine::Log::Error("ZLibUtil package buffer not allocated");
        return false;
    }
    const auto n = InflateInto(sourceBytes, buffer.data(), buffer.size());
    if (!n) return false;
    gDataLen = static_cast<std::int32_t>(*n);
    return true;
}

bool ZLibUtil::DeCompressPNGBuffer(std::span<const std::uint8_t> sourceBytes) {
    gPNGDataLen = 0;
    if (gPNGBuffer.empty()) {
        engine::Log::Error("ZLibUtil texture buffer not set up (Init not called)");
        return false;
    }
    const auto n = InflateInto(sourceBytes, gPNGBuffer.data(), gPNGBuffer.size());
    if (!n) return false;
    gPNGDataLen = static_cast<std::int32_t>(*n);
    return true;
}

std::int32_t ZLibUtil::DeCompressSave(std::span<const std::uint8_t> sourceBytes, const std::string& savePath,
                                      const std::string& chkMD5) {
    // Held until return because the hash and the write both read the shared buffer after the
    // inflate.
    BufferLease lease;
    if (!DeCompressBuffer(sourceBytes, lease.Buffer())) {
        engine::Log::Error("ZLibUtil cannot inflate the package for ", savePath);
        return 1;
    }
    if (!MD5Matches(BufferData(), chkMD5)) {
        engine::Log::Error("ZLibUtil MD5 mismatch for ", savePath);
        return 2;
    }
    return engine::fs_util::WriteFileAtomic(savePath, BufferData()) ? 0 : 1;
}

// The payload is a run of records: four length bytes, one name-length byte, the name, then the
// data. The MD5 covers the whole payload and is checked before the first file is written. Files
// are written record by record, so code 1 at a later record leaves the earlier files in place. An
// empty payload writes nothing and returns 0.
std::int32_t ZLibUtil::DeCompressPNGSave(std::span<const std::uint8_t> sourceBytes, const std::string& savePath,
                                         const std::string& chkMD5) {
    BufferLease lease;
    if (!DeCompressBuffer(sourceBytes, lease.Buffer())) {
        engine::Log::Error("ZLibUtil cannot inflate the texture pack for ", savePath);
        return 1;
    }
    const auto payload = BufferData();
    if (!MD5Matches(payload, chkMD5)) {
        engine::Log::Error("ZLibUtil MD5 mismatch for the texture pack ", savePath);
        return 2;
    }
    std::size_t pos = 0;
    while (pos < payload.size()) {
        if (payload.size() - pos < 5) {
            engine::Log::Error("ZLibUtil texture pack record header cut short at ", pos);
            return 1;
        }
        const std::uint32_t length = ReadU32(payload.data() + pos);
        const std::size_t nameLength = payload[pos + 4];
        pos += 5;
        // Each test subtracts only what is known to remain, so the unsigned arithmetic cannot
        // wrap. With a 20-byte payload, pos 5 and a 4-byte name, 15 bytes remain and 11 are left
        // for data: length 11 passes and 12 is refused.
        if (length > 0x7FFFFFFFu || payload.size() - pos < nameLength ||
            payload.size() - pos - nameLength < length) {
            engine::Log::Error("ZLibUtil texture pack record runs past the payload at ", pos);
            return 1;
        }
        const std::string name(reinterpret_cast<const char*>(payload.data() + pos), nameLength);
        pos += nameLength;
        // Names come from downloaded bytes: they may not leave the target folder.
        if (!RMSGlobal::IsSafeRelativePath(name)) {
            engine::Log::Error("ZLibUtil texture pack record has an unsafe name '", name, "'");
            return 1;
        }
        if (!engine::fs_util::WriteFileAtomic(savePath + "/" + name + RMSGlobal::PACKAGE_DATA_EXT,
                                              payload.subspan(pos, length)))
            return 1;
        pos += length;
    }
    return 0;
}

engine::TextureHandle ZLibUtil::DeCompressPNG(std::vector<std::uint8_t>& sourceBytes, engine::TextureStore& store) {
    // Size 0 means all bytes. XOR undoes itself, so passing the same vector a second time would
    // scramble it again and the inflate would work on the wrong bytes.
    StringUtil::XorBytes(&sourceBytes, RMSGlobal::PNG_XOR_BYTE(), 0);
    if (!DeCompressPNGBuffer(sourceBytes)) {
        engine::Log::Error("ZLibUtil packed texture does not inflate");
        return {};
    }
    const auto payload = PNGBufferData();
    if (payload.size() < 3) {
        engine::Log::Error("ZLibUtil packed texture has no header");
        return {};
    }
    // Low byte first: 00 01 gives 256. One number serves as width and height, since textures are
    // square.
    const int size = payload[0] | (payload[1] << 8);
    const std::uint8_t format = payload[2];
    const std::size_t pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    const std::size_t raw = payload.size() - 3;
    std::size_t bpp = 0;
    switch (format) {
        case kFormatAlpha8: bpp = 1; break;
        case kFormatRGB24: bpp = 3; break;
        case kFormatRGBA32: bpp = 4; break;
        default:
            engine::Log::Error("ZLibUtil packed texture has unknown format ", static_cast<int>(format));
            return {};
    }
    // The pixel data must fit exactly: a 256 x 256 RGB24 texture needs 196608 bytes after the
    // header. Size 0 needs its own test because zero pixels would match zero bytes.
    if (size == 0 || raw != pixels * bpp) {
        engine::Log::Error("ZLibUtil packed texture of ", size, "x", size, " has ", raw, " pixel bytes");
        return {};
    }
    const std::uint8_t* src = BufferPNGRawPtr();
    // Already four bytes per pixel, so the shared buffer is passed on without conversion.
    if (format == kFormatRGBA32) return store.Create(size, size, src);
    std::vector<std::uint8_t> rgba(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* d = &rgba[i * 4];
        if (format == kFormatAlpha8) {
            // White with the stored byte as alpha: 128 becomes 255, 255, 255, 128.
            d[0] = d[1] = d[2] = 255;
            d[3] = src[i];
        } else {
            d[0] = src[i * 3];
            d[1] = src[i * 3 + 1];
            d[2] = src[i * 3 + 2];
            d[3] = 255;
        }
    }
    return store.Create(size, size, rgba.data());
}

namespace {

// Returns 0 for an unknown format, which EncodePackedTexture treats as a refusal.
std::size_t BytesPerPixel(std::uint8_t format) {
    switch (format) {
        case ZLibUtil::kFormatAlpha8: return 1;
        case ZLibUtil::kFormatRGB24: return 3;
        case ZLibUtil::kFormatRGBA32: return 4;
        default: return 0;
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ZLibUtil::EncodePackedTexture(int size, std::uint8_t format,
                                                                       std::span<const std::uint8_t> pixels) {
    const std::size_t bpp = BytesPerPixel(format);
    // The size has to fit the two header bytes, and header plus pixels must fit the reader's
    // texture buffer. A 1024 x 1024 RGBA32 texture takes 4194307 bytes and fits into 5242880; 2048
    // x 2048 RGB24 does not.
    if (size <= 0 || size > 0xFFFF || bpp == 0 ||
        pixels.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * bpp ||
        pixels.size() + 3 > static_cast<std::size_t>(PNG_BUFFER_SIZE))
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes(std::in_place);
    bytes->reserve(pixels.size() + 3);
    bytes->push_back(static_cast<std::uint8_t>(size & 0xFF));
    bytes->push_back(static_cast<std::uint8_t>(size >> 8));
    bytes->push_back(format);
    bytes->insert(bytes->end(), pixels.begin(), pixels.end());
    Compress(bytes);
    // Scrambling comes after compression because DeCompressPNG undoes the steps in reverse order.
    // Compress may have emptied the value, hence the test.
    if (bytes) StringUtil::XorBytes(&*bytes, RMSGlobal::PNG_XOR_BYTE(), 0);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ZLibUtil::TexturePackPayload(const std::vector<PackRecord>& records) {
    std::vector<std::uint8_t> payload;
    for (const auto& r : records) {
        // The name length is stored in one byte, and the data limit equals the one
        // DeCompressPNGSave accepts.
        if (r.name.empty() || r.name.size() > 255 || r.data.size() > 0x7FFFFFFFu) return std::nullopt;
        const auto length = static_cast<std::uint32_t>(r.data.size());
        // Lowest byte first, to match ReadU32. A record named "ab" with three data bytes starts 03
        // 00 00 00 02 and takes 10 bytes in all.
        for (int i = 0; i < 4; ++i) payload.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        payload.push_back(static_cast<std::uint8_t>(r.name.size()));
        payload.insert(payload.end(), r.name.begin(), r.name.end());
        payload.insert(payload.end(), r.data.begin(), r.data.end());
    }
    // A larger payload could not be inflated into the reader's package buffer.
    if (payload.size() > static_cast<std::size_t>(BUFFER_SIZE)) return std::nullopt;
    return payload;
}

std::optional<std::vector<std::uint8_t>> ZLibUtil::EncodeTexturePack(const std::vector<PackRecord>& records) {
    auto payload = TexturePackPayload(records);
    // Compress leaves an absent value alone, so records refused above come back as none.
    Compress(payload);
    return payload;
}

void ZLibUtil::Compress(std::optional<std::vector<std::uint8_t>>& sourceBytes) {
    if (!sourceBytes) return;
    // Goes in as the room available and comes back from compress2 as the bytes written, which the
    // resize below relies on.
    uLongf bound = compressBound(static_cast<uLong>(sourceBytes->size()));
    std::vector<std::uint8_t> out(bound);
    if (compress2(out.data(), &bound, sourceBytes->data(), static_cast<uLong>(sourceBytes->size()), 9) != Z_OK) {
        engine::Log::Error("ZLibUtil Compress failed");
        sourceBytes.reset();
        return;
    }
    out.resize(bound);
    sourceBytes = std::move(out);
}

void ZLibUtil::DeCompress(std::optional<std::vector<std::uint8_t>>& sourceBytes, std::size_t maxBytes) {
    if (!sourceBytes) return;
    // Grows the output in steps up to the bound instead of trusting the stream.
    z_stream zs{};
    // The empty test runs first, so inflateInit is skipped for empty input and there is no zlib
    // state to end on this path.
    if (sourceBytes->empty() || inflateInit(&zs) != Z_OK) {
        engine::Log::Error("ZLibUtil DeCompress got no stream");
        sourceBytes.reset();
        return;
    }
    zs.next_in = sourceBytes->data();
    zs.avail_in = static_cast<uInt>(std::min<std::size_t>(sourceBytes->size(), 0x7FFFFFFF));
    std::vector<std::uint8_t> out;
    constexpr std::size_t kStep = 64 * 1024;
    int rc = Z_OK;
    while (rc == Z_OK) {
        const std::size_t used = out.size();
        // With maxBytes 100000 the output grows to 65536 and then to 100001. A stream of exactly
        // 100000 bytes ends with the spare byte unused; a longer one fills it, and the size test
        // after the loop refuses it.
        if (used >= maxBytes + 1) break;
        out.resize(std::min(used + kStep, maxBytes + 1));  // one spare byte shows an overflow
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(out.size() - used);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Cuts off the unwritten tail, so out.size() is the true byte count and the next turn
        // continues right behind it.
        out.resize(out.size() - zs.avail_out);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // cut short
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || out.size() > maxBytes) {
        engine::Log::Error("ZLibUtil DeCompress failed (damaged stream or more than ", maxBytes, " bytes)");
        sourceBytes.reset();
        return;
    }
    sourceBytes = std::move(out);
}

}  // namespace brindlex
