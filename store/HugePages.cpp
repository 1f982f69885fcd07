#include "HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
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
