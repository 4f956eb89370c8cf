// Allocation counting for the benchmarks: every bench program links this, which replaces the
// global operator new and the C allocator (malloc, calloc, realloc and the aligned forms, so the
// libraries' allocations count too: SDL's surfaces, FreeType, HarfBuzz, libpng) with ones that
// count the calls of each thread.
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

// Allocation calls made by the calling thread since it started: operator new in all its forms
// (array, nothrow, aligned) and the C allocator's malloc, calloc, realloc and aligned allocations.
std::uint64_t ThreadAllocations();

// Measured stretches of the calling thread begin and end (nesting allowed). With the environment
// variable SHELTER_BENCH_ALLOC_TRACE set, each allocation inside one records its call stack, and
// the program prints the most frequent stacks (module(+offset) lines, for addr2line -f -C -e) on
// standard error when it ends: where a steady frame still allocates. SHELTER_BENCH_ALLOC_TRACE_SKIP=N
// leaves the first N measured stretches out of the trace.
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

// The allocations of each measured frame, told apart as a one-time fill or a steady drip: the
// frames that allocated at all, the most one frame made, the rate over the other frames, and the
// rate and the allocating frames over the second half of the run (what a steady frame still makes,
// once the first of each kind of event is behind it).
class FrameAllocations {
public:
    explicit FrameAllocations(std::int64_t frames) : frames_(frames) {}
    void Add(std::uint64_t made) {
        const bool late = 2 * seen_++ >= frames_;
        if (!made) return;
        ++allocating_;
        most_ = made > most_ ? made : most_;
        total_ += made;
        if (late) {
            late_ += made;
            ++lateAllocating_;
        }
    }
    void Report(benchmark::State& state) const {
        const double frames = static_cast<double>(seen_ > 0 ? seen_ : 1);
        const double lateFrames = static_cast<double>(seen_ - seen_ / 2 > 0 ? seen_ - seen_ / 2 : 1);
        state.counters["allocating_frames"] = static_cast<double>(allocating_);
        state.counters["most_allocations_in_a_frame"] = static_cast<double>(most_);
        state.counters["allocations_but_the_most"] = static_cast<double>(total_ - most_) / frames;
        state.counters["allocations_second_half"] = static_cast<double>(late_) / lateFrames;
        state.counters["allocating_frames_second_half"] = static_cast<double>(lateAllocating_);
    }

private:
    std::int64_t frames_;
    std::int64_t seen_ = 0;
    std::uint64_t allocating_ = 0, most_ = 0, total_ = 0, late_ = 0, lateAllocating_ = 0;
};

}  // namespace bench_support
