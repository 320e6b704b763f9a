// The analytics event file and its upload position as found at start-up:
// opening repairs the file to whole lines, the position lands on a line start
// inside it, a batch stays inside the file, and what is appended after reads
// back as events.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/AnalyticsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    // One process runs many inputs, so files left by the previous one would otherwise leak into
    // this one.
    fuzzsupport::ClearScratch();
    fuzzsupport::Splitter split(data, size);
    const auto dir = fuzzsupport::ScratchDir();
    // Input layout: a length byte, that many bytes of position file (255 at most), one shape byte,
    // then the event file. Changing the order of these reads changes what saved inputs mean.
    const std::string sent = split.Part();
    const std::uint8_t shape = split.Byte();
    fuzzsupport::WriteFile(dir / brindlex::AnalyticsStore::kSentFileName,
                           fuzzsupport::Span(reinterpret_cast<const std::uint8_t*>(sent.data()), sent.size()));
    // Both files must be in place before the store is constructed, since the target checks what
    // opening makes of them.
    fuzzsupport::WriteFile(dir / brindlex::AnalyticsStore::kFileName, split.Rest());

    using fuzzsupport::Require;
    {
        brindlex::AnalyticsStore store(dir.string(), shape & 1 ? 16 : 0);
        store.Flush();
        const std::string text = fuzzsupport::ReadFile(store.Path());
        Require(text.empty() || text.back() == '\n', "file left ending in a torn line");
        Require(store.FileSize() == text.size(), "size differs from the file");
        const std::uint64_t offset = store.SentOffset();
        Require(offset <= text.size(), "upload position past the end");
        // Offset 0 is tested first because offset - 1 would wrap around.
        Require(offset == 0 || text[offset - 1] == '\n', "upload position inside a line");

        // The shape bits do not overlap: bit 0 chose the constructor argument, bits 1 to 3 the
        // byte limit (64 to 8192), bits 4 to 7 the event limit (1 to 16). Shape 0x35 gives 16, 256
        // bytes and 4 events.
        const int maxEvents = 1 + (shape >> 4);
        const std::size_t maxBytes = 64u << ((shape >> 1) & 7);
        store.RequestBatch(maxEvents, maxBytes);
        store.Flush();
        const auto batch = store.TakeBatch();
        Require(batch.has_value(), "requested batch not read");
        Require(batch->begin == offset && batch->begin <= batch->end && batch->end <= text.size(),
                "batch outside the file");
        Require(batch->end == text.size() || text[batch->end - 1] == '\n', "batch ends inside a line");
        Require(batch->count <= maxEvents, "batch holds too many events");
        // The body may be shorter than its range, but never longer.
        Require(batch->body.size() <= batch->end - batch->begin, "batch body larger than its range");
        store.Acknowledge(batch->end);
        store.Append("{\"service\":\"custom\",\"event\":\"fuzz\",\"parameters\":[],\"time\":\"t\",\"user\":\"u\"}\n");
        store.Flush();
        Require(store.SentOffset() <= store.FileSize(), "upload position past the end after a write");
    }
    // The block above has ended, so the store is destroyed before its file is read afresh. The
    // event appended last must also be the last one read.
    const auto read = brindlex::AnalyticsStore::ReadEvents((dir / brindlex::AnalyticsStore::kFileName).string());
    Require(!read.events.empty() && read.events.back().name == "fuzz", "appended event not read back");
    return 0;
}
