#include "platform/sdl/SdlCopyPieces.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Rough costs measured on SDL's software blitters, in tenths of a nanosecond:
// one draw call, one blended pixel, one plainly copied pixel.
struct Costs {
    long long call, blend, copy;
};
constexpr Costs kPlain{1500, 10, 2};
// Tinted or translucent, every pixel takes the modulating blend and none can be copied plainly.
constexpr Costs kTinted{1500, 55, 55};
constexpr int kMaxBandRows = 1024;  // bounds the planning time of very tall pictures

struct RowSpan {
    int first = 0, end = 0;          // columns that are not fully transparent
    int solidFirst = 0, solidEnd = 0;  // the row's longest run of opaque pixels
};

RowSpan SpanOf(const std::uint32_t* row, int w) {
    RowSpan span;
    int x = 0;
    while (x < w && (row[x] >> 24) == 0) ++x;
    span.first = x;
    int end = w;
    while (end > x && (row[end - 1] >> 24) == 0) --end;
    span.end = end;
    for (int run = x; run < end;) {
        if ((row[run] >> 24) != 0xFF) {
            ++run;
            continue;
        }
        int stop = run;
        while (stop < end && (row[stop] >> 24) == 0xFF) ++stop;
        if (stop - run > span.solidEnd - span.solidFirst) {
            span.solidFirst = run;
            span.solidEnd = stop;
        }
        run = stop;
    }
    return span;
}

// Rows [top, bottom) drawn together: a blended rectangle over what they show,
// with the opaque columns they all share copied plainly when that is cheaper.
struct Band {
    int first = std::numeric_limits<int>::max(), end = std::numeric_limits<int>::min();
    int solidFirst = std::numeric_limits<int>::min(), solidEnd = std::numeric_limits<int>::max();
    bool solidInAll = true;

    void Add(const RowSpan& row) {
        if (row.end > row.first) {
            first = std::min(first, row.first);
            end = std::max(end, row.end);
        }
        if (row.solidEnd <= row.solidFirst) solidInAll = false;
        solidFirst = std::max(solidFirst, row.solidFirst);
        solidEnd = std::min(solidEnd, row.solidEnd);
    }
    bool Empty() const { return end <= first; }
    bool HasSolid() const { return solidInAll && solidEnd > solidFirst; }
    long long BlendedCost(const Costs& c, int rows) const { return Empty() ? 0 : c.call + c.blend * rows * (end - first); }
    long long SplitCost(const Costs& c, int rows) const {
        const int edges = (solidFirst - first) + (end - solidEnd);
        const int calls = 1 + (solidFirst > first) + (end > solidEnd);
        return c.call * calls + c.blend * rows * edges + c.copy * rows * (solidEnd - solidFirst);
    }
};

void AddPieces(const Band& band, int top, int rows, bool split, std::vector<CopyPiece>& out) {
    if (band.Empty()) return;
    if (!split) {
        out.push_back({band.first, top, band.end - band.first, rows, false});
        return;
    }
    if (band.solidFirst > band.first) out.push_back({band.first, top, band.solidFirst - band.first, rows, false});
    out.push_back({band.solidFirst, top, band.solidEnd - band.solidFirst, rows, true});
    if (band.end > band.solidEnd) out.push_back({band.solidEnd, top, band.end - band.solidEnd, rows, false});
}
}  // namespace

namespace {
std::vector<CopyPiece> Plan(const std::uint32_t* argb, int w, int h, int pitch, const Costs& costs, bool split) {
    if (argb == nullptr || w <= 0 || h <= 0 || pitch < w) return {};
    std::vector<RowSpan> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[y] = SpanOf(argb + static_cast<std::size_t>(y) * pitch, w);

    // Cheapest cut into bands of whole rows: best[j] is the cost of rows [0, j).
    std::vector<long long> best(static_cast<std::size_t>(h) + 1, std::numeric_limits<long long>::max());
    std::vector<int> bandTop(static_cast<std::size_t>(h) + 1, 0);
    std::vector<char> bandSplit(static_cast<std::size_t>(h) + 1, 0);
    best[0] = 0;
    for (int bottom = 1; bottom <= h; ++bottom) {
        Band band;
        for (int top = bottom - 1; top >= std::max(0, bottom - kMaxBandRows); --top) {
            band.Add(rows[top]);
            const int count = bottom - top;
            long long cost = band.BlendedCost(costs, count);
            bool cut = false;
            if (split && band.HasSolid()) {
                const long long splitCost = band.SplitCost(costs, count);
                if (splitCost < cost) {
                    cost = splitCost;
                    cut = true;
                }
            }
            if (best[top] + cost < best[bottom]) {
                best[bottom] = best[top] + cost;
                bandTop[bottom] = top;
                bandSplit[bottom] = cut;
            }
        }
    }

    std::vector<CopyPiece> pieces;
    for (int bottom = h; bottom > 0;) {
        const int top = bandTop[bottom];
        Band band;
        for (int y = top; y < bottom; ++y) band.Add(rows[y]);
        AddPieces(band, top, bottom - top, bandSplit[bottom] != 0, pieces);
        bottom = top;
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}
}  // namespace

std::vector<CopyPiece> PlanCopyPieces(const std::uint32_t* argb, int w, int h, int pitch) {
    return Plan(argb, w, h, pitch, kPlain, true);
}

std::vector<CopyPiece> PlanTintedPieces(const std::uint32_t* argb, int w, int h, int pitch) {
    return Plan(argb, w, h, pitch, kTinted, false);
}

}  // namespace engine
