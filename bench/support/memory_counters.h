// The process's memory as benchmark counters: resident_MB, peak_resident_MB and heap_MB.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/platform/memory_use.h"

namespace bench_support {

inline void ReportMemory(benchmark::State& state) {
    const engine::platform::MemoryUse memory = engine::platform::ReadMemoryUse();
    state.counters["resident_MB"] = memory.residentMB;
    state.counters["peak_resident_MB"] = memory.peakMB;
    state.counters["heap_MB"] = memory.heapMB;
}

}  // namespace bench_support
