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
