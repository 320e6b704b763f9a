#pragma once
// Software rendering only: blending a pixel costs about five times copying it,
// and most large pictures (bars, the desk, the tray) are opaque but for thin
// transparent margins and soft edges. Such a picture is cut into pieces: its
// opaque middle is copied plainly, its translucent edges are blended and its
// fully transparent areas are not drawn at all. Drawn this way it gives the
// same pixels as one blended copy.

#include <cstdint>
#include <vector>

namespace engine {

struct CopyPiece {
    int x = 0, y = 0, w = 0, h = 0;
    bool solid = false;  // every pixel opaque: may be copied without blending
    bool operator==(const CopyPiece&) const = default;
};

// Pieces for a w x h picture of ARGB8888 pixels (`pitch` pixels from one row to the
// next). They never overlap and cover every pixel that is not fully transparent.
// Pieces are few: each one costs a draw call, so rows are grouped into bands.
std::vector<CopyPiece> PlanCopyPieces(const std::uint32_t* argb, int w, int h, int pitch);
// Pieces for the picture drawn tinted or translucent: then every pixel costs SDL's modulating
// blend, so only its fully transparent areas are cut away. None is solid.
std::vector<CopyPiece> PlanTintedPieces(const std::uint32_t* argb, int w, int h, int pitch);

}  // namespace engine
