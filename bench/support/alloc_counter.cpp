#include "bench/support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::uint64_t t_allocations = 0;

void* Allocate(std::size_t n, std::size_t align) {
    ++t_allocations;
    if (n == 0) n = 1;
    for (;;) {
        // aligned_alloc wants the size to be a multiple of the alignment.
        void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                                    : std::malloc(n);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
}  // namespace

namespace bench_support {
std::uint64_t ThreadAllocations() { return t_allocations; }
}  // namespace bench_support

// The array and nothrow forms of the standard library call these.
void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t align) { return Allocate(n, static_cast<std::size_t>(align)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
