#pragma once
// The C library keeps freed memory for later allocations; large pictures let
// go of are better handed back to the system at once, so the process shrinks.

namespace engine {

// Large blocks (pictures, their copies) get their own mapping, which goes
// back to the system when freed. Call once, early.
void MapLargeBlocksApart();
// Hands free memory inside the heap back to the system.
void ReturnFreedMemory();

}  // namespace engine
