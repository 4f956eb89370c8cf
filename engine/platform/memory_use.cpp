/*
 * Measures the process's memory and gives parts of it back to the system. Measuring combines the
 * kernel's figures from /proc with the allocator's own count. ReleaseStartupCode works out a range
 * between two marker functions and leaves the release itself to ReturnPages, which handles whole
 * pages only.
 */
#include "engine/platform/memory_use.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#endif

// The bounds of the start-up code: app/link_order.txt puts these two around the functions only the
// start-up runs. Different bodies, so no linker folds them into one.
extern "C" __attribute__((noinline, used)) int shelter_startup_code_begins(int x) { return x + 1; }
extern "C" __attribute__((noinline, used)) int shelter_startup_code_ends(int x) { return x + 2; }

namespace engine::platform {

MemoryUse ReadMemoryUse() {
    // Starts as zeros, so a figure that cannot be read stays 0.
    MemoryUse m;
    constexpr double kMB = 1024.0 * 1024.0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            long kb = 0;
            // The kernel reports kB, so 2048 becomes 2.0 MB. Lines that match neither pattern are
            // passed over.
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) m.residentMB = static_cast<double>(kb) * 1024.0 / kMB;
            else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) m.peakMB = static_cast<double>(kb) * 1024.0 / kMB;
        }
        std::fclose(f);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2 exists from glibc 2.33 on, hence the version check.
    const struct mallinfo2 mi = mallinfo2();
    // Large blocks served by mmap are counted apart in hblkhd, so both are added.
    m.heapMB = static_cast<double>(mi.uordblks + mi.hblkhd) / kMB;
#endif
    return m;
}

void ReturnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::size_t ReturnPages(void* begin, std::size_t bytes) {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (page == 0) return 0;
    // The start is rounded up and the end down, because an edge page may hold a neighbour's data,
    // which would be lost. With 4096-byte pages, 10000 bytes from address 1000 leave 4096..8192,
    // one page. The mask relies on the page size being a power of two.
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (to <= from || madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) return 0;
    return to - from;
#else
    (void)begin;
    (void)bytes;
    return 0;
#endif
}

std::size_t ReleaseStartupCode() {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(&shelter_startup_code_begins) + page - 1) & ~(page - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(&shelter_startup_code_ends) & ~(page - 1);
    // Adding to begin, not subtracting it from end, also catches markers in reverse order, where
    // the unsigned difference would wrap to a huge size.
    if (page == 0 || end < begin + 16 * page) return 0;  // not laid out so: nothing worth handing back
    return ReturnPages(reinterpret_cast<void*>(begin), end - begin);
#else
    return 0;
#endif
}

}  // namespace engine::platform
