// The process's memory as the system and the allocator see it (Linux; zeros elsewhere).
#pragma once

namespace engine::platform {

struct MemoryUse {
    double residentMB = 0;  // pages in memory now (VmRSS)
    double peakMB = 0;      // the most ever in memory (VmHWM)
    double heapMB = 0;      // bytes the allocator has handed out and not had back
};

MemoryUse ReadMemoryUse();

}  // namespace engine::platform
