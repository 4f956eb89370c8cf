// Allocation counting for the benchmarks: every bench program links this, which replaces the
// global operator new with one that counts the calls of each thread.
//
//     bench_support::AllocationCounter allocs;
//     for (auto _ : state) {
//         auto counted = allocs.Measure();  // counts until the end of the loop body
//         ...
//     }
//     allocs.Report(state);                 // counter "allocations": calls per iteration
//
// Only the measuring thread's calls count: work handed to another thread (the save writer's
// pool) is not included, and neither is the benchmark library's own bookkeeping outside Measure.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench_support {

// operator new calls made by the calling thread since it started (all forms: array, nothrow,
// aligned).
std::uint64_t ThreadAllocations();

// Measured stretches of the calling thread begin and end (nesting allowed). With the environment
// variable SHELTER_BENCH_ALLOC_TRACE set, each allocation inside one records its call stack, and
// the program prints the most frequent stacks (module(+offset) lines, for addr2line -f -C -e) on
// standard error when it ends: where a steady frame still allocates.
void MeasureBegins();
void MeasureEnds();

class AllocationCounter {
public:
    class Scope {
    public:
        explicit Scope(AllocationCounter& owner) : owner_(owner), start_(ThreadAllocations()) { MeasureBegins(); }
        ~Scope() {
            MeasureEnds();
            owner_.total_ += ThreadAllocations() - start_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AllocationCounter& owner_;
        std::uint64_t start_;
    };

    Scope Measure() { return Scope(*this); }
    std::uint64_t total() const { return total_; }
    // Sets state.counters[name] to the calls per iteration.
    void Report(benchmark::State& state, const char* name = "allocations") const {
        state.counters[name] = benchmark::Counter(static_cast<double>(total_), benchmark::Counter::kAvgIterations);
    }

private:
    std::uint64_t total_ = 0;
};

}  // namespace bench_support
