#include "bench/support/alloc_counter.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {
thread_local std::uint64_t t_allocations = 0;
thread_local int t_measuring = 0;
thread_local bool t_tracing = false;

// The allocation trace: call stacks of the allocations made inside measured stretches, counted.
constexpr int kDepth = 14;
struct Stack {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    std::uint64_t count = 0;
};
struct Trace {
    std::mutex lock;
    std::vector<Stack> stacks;  // few distinct stacks in a steady frame: a linear search serves
    void Record() {
        Stack s;
        s.depth = backtrace(s.frames.data(), kDepth);
        std::lock_guard<std::mutex> hold(lock);
        for (Stack& known : stacks)
            if (known.depth == s.depth && known.frames == s.frames) {
                ++known.count;
                return;
            }
        s.count = 1;
        stacks.push_back(s);
    }
    // Each stack as backtrace_symbols_fd gives it: module(+offset) lines, for addr2line -e module.
    void Print() {
        if (stacks.empty()) return;
        std::sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) { return a.count > b.count; });
        std::fprintf(stderr, "allocations in measured stretches by call stack:\n");
        for (std::size_t i = 0; i < stacks.size() && i < 400; ++i) {
            std::fprintf(stderr, "-- %llu x\n", static_cast<unsigned long long>(stacks[i].count));
            std::fflush(stderr);
            if (stacks[i].depth > 2) backtrace_symbols_fd(stacks[i].frames.data() + 2, stacks[i].depth - 2, 2);
        }
    }
};
Trace* TraceIfAsked() {
    static Trace* trace = std::getenv("SHELTER_BENCH_ALLOC_TRACE") ? new Trace() : nullptr;
    return trace;
}
struct PrintAtExit {
    ~PrintAtExit() {
        if (Trace* t = TraceIfAsked()) t->Print();
    }
} printAtExit;

// SHELTER_BENCH_ALLOC_TRACE_SKIP=N leaves the first N measured stretches out of the trace (the
// first frames' one-time fills), so what is left is what a steady frame allocates.
thread_local std::uint64_t t_stretches = 0;
std::uint64_t TraceSkip() {
    static const std::uint64_t skip = [] {
        const char* v = std::getenv("SHELTER_BENCH_ALLOC_TRACE_SKIP");
        return v ? std::strtoull(v, nullptr, 10) : 0ull;
    }();
    return skip;
}

void Count() {
    ++t_allocations;
    if (t_measuring > 0 && !t_tracing && t_stretches > TraceSkip()) {
        t_tracing = true;  // the trace's own allocations are not traced
        if (Trace* t = TraceIfAsked()) t->Record();
        t_tracing = false;
    }
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
// The C allocator too: the libraries' allocations (SDL's surfaces, libpng, FreeType) count as
// the game's own.
void* malloc(std::size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    Count();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) {
    Count();
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
    Count();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    Count();
    void* p = __libc_memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

namespace {
void* Allocate(std::size_t n, std::size_t align) {
    Count();
    if (n == 0) n = 1;
    for (;;) {
        void* p = align > alignof(std::max_align_t) ? __libc_memalign(align, n) : __libc_malloc(n);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
}  // namespace

namespace bench_support {
std::uint64_t ThreadAllocations() { return t_allocations; }
void MeasureBegins() {
    if (t_measuring++ == 0) ++t_stretches;
}
void MeasureEnds() { --t_measuring; }
}  // namespace bench_support

// The array and nothrow forms of the standard library call these.
void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t align) { return Allocate(n, static_cast<std::size_t>(align)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
