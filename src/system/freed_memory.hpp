#pragma once
// Memory a long command lets go given back to the system as it goes, so
// that its peak follows what it holds rather than what it once held. With
// glibc's defaults a freed large block (a file's bytes) raises the size from
// which blocks are mapped on their own; the large blocks after it then come
// from the heap, and the heap's freed pages between live blocks stay
// resident while the next large block is placed past them.

namespace kelto::sys {

// From now on each block of 256 KiB or more is mapped on its own
// and unmapped when it is freed.
void MapLargeBlocks();

// The heap's free pages given back now: those of many small blocks let go,
// before large ones are made.
void ReturnFreedPages();

}  // namespace kelto::sys
