#pragma once
// Large blocks of memory backed by huge pages where the system has them.
//
// Loading a large file is mostly writing bytes into memory the program has not
// touched before, and on Linux each first touch of a 4 KiB page costs a page
// fault. The same block in 2 MiB pages costs one fault per 2 MiB. This is
// only advice: elsewhere, or when the system declines, nothing changes.

#include <cstddef>

// Asks that the whole 2 MiB stretches of [data, data + size) be backed by huge
// pages when they are first touched. The memory stays the caller's, its
// contents are not changed, and nothing is reported: memory the system will
// not back this way is backed as before. Worth it only for blocks of many
// megabytes that are filled soon after (every 2 MiB stretch touched at all is
// then resident whole).
void AdviseHugePages(void *data, std::size_t size);

// Makes room for this many bytes of small blocks at the top of the C
// library's heap, backed by huge pages; the room is freed at once and taken
// by the next small blocks the calling thread allocates. Worth it before a
// burst of many small blocks that stay (a tree node for each of 65 535
// items): they are fresh memory too. Room is made once for the largest burst
// asked for, as blocks freed later give it back for the next ones. Call it
// from the program's main thread only, whose blocks come from that heap.
//
// With glibc on Linux only; elsewhere nothing changes. It sets, for the rest
// of the run, the two limits glibc would move to by itself once a block of
// 32 MiB had been freed: blocks below 32 MiB come from the heap, and the heap
// keeps up to 64 MiB of free room at its top instead of returning it at once.
void ReserveHugePagesForSmallBlocks(std::size_t bytes);
