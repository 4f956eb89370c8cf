// The process's memory as the system and the allocator see it (Linux; zeros elsewhere).
#pragma once

#include <cstddef>

namespace engine::platform {

struct MemoryUse {
    double residentMB = 0;  // pages in memory now (VmRSS)
    double peakMB = 0;      // the most ever in memory (VmHWM)
    double heapMB = 0;      // bytes the allocator has handed out and not had back
};

MemoryUse ReadMemoryUse();

// Hands the allocator's wholly free pages back to the system (glibc; nothing elsewhere): buffers
// below the mmap threshold are freed among other allocations, and their pages would stay in memory.
void ReturnFreedHeap();

// Hands the whole pages inside [begin, begin + bytes) back to the system (Linux; nothing
// elsewhere): a buffer's free part stays readable and writable, and its pages read as zero until
// written again. Returns the bytes handed back.
std::size_t ReturnPages(void* begin, std::size_t bytes);

// Hands back the pages of code only the start-up runs (Linux; nothing elsewhere). The release link
// lays those functions out together between two marker functions (app/link_order.txt); once the
// game runs, their pages leave the process's memory, and any a later call needs are read back
// from the system's file cache. A build without that layout has the markers side by side and
// hands back nothing. Returns the bytes handed back.
std::size_t ReleaseStartupCode();

}  // namespace engine::platform
