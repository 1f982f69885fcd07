#include "HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#endif

void AdviseHugePages(void *data, std::size_t size) {
#ifdef __linux__
    constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
    if (data == nullptr || size < HugePageBytes)
        return;
    // The advice is given for whole pages; the system uses huge pages only for
    // the 2 MiB-aligned stretches inside them.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + size) & ~(page - 1);
    if (end > begin)
        static_cast<void>(::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE));
#else
    static_cast<void>(data);
    static_cast<void>(size);
#endif
}

void ReserveHugePagesForSmallBlocks(std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__)
    // glibc's largest threshold for giving a block its own mapping: 32 MiB on 64-bit systems.
    constexpr std::size_t MaxHeapBlock = 4 * sizeof(long) * (std::size_t{1} << 20);
    constexpr std::size_t MinRoom = std::size_t{4} << 20;
    bytes = std::min(bytes, MaxHeapBlock - 4096);
    // Blocks cut from the room give it back to the heap when they are freed,
    // to be taken by the next ones: room is made again only for a larger burst.
    static std::size_t reserved = 0;
    if (bytes < MinRoom || bytes <= reserved)
        return;
    // Without these, a block this large would get a mapping of its own, and
    // its room would go back to the system as soon as it is freed.
    static const bool limitsSet = mallopt(M_MMAP_THRESHOLD, static_cast<int>(MaxHeapBlock)) == 1 &&
                                  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * MaxHeapBlock)) == 1;
    if (!limitsSet)
        return;
    reserved = bytes;
    // The block is the heap's top, grown for it; freed, it stays the top, and
    // small blocks are cut from there.
    void *room = std::malloc(bytes);
    AdviseHugePages(room, bytes);
    std::free(room);
#else
    static_cast<void>(bytes);
#endif
}
