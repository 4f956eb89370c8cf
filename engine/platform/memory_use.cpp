#include "engine/platform/memory_use.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::platform {

MemoryUse ReadMemoryUse() {
    MemoryUse m;
    constexpr double kMB = 1024.0 * 1024.0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            long kb = 0;
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) m.residentMB = static_cast<double>(kb) * 1024.0 / kMB;
            else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) m.peakMB = static_cast<double>(kb) * 1024.0 / kMB;
        }
        std::fclose(f);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 mi = mallinfo2();
    m.heapMB = static_cast<double>(mi.uordblks + mi.hblkhd) / kMB;
#endif
    return m;
}

}  // namespace engine::platform
