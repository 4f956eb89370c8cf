// InlineFunction: a move-only callable that keeps its target inside itself, never on the heap.
// It serves callbacks made again and again in steady play (a walker's arrival and wait
// continuations, the path queue's requests), where std::function would allocate for any capture
// bigger than two pointers or not trivially copyable (an object handle is neither).
//
// The capacity is fixed per use: a target whose captures do not fit fails to compile at the
// place it is handed over (static_assert), so a capture that grows is caught by the build, not
// by an allocation counter. An empty std::function, function pointer or InlineFunction given as
// the target leaves the InlineFunction empty, as std::function's own conversion does. Calling an
// empty one throws std::bad_function_call, like std::function.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig, std::size_t Capacity>
class InlineFunction;

namespace detail {
template <class T>
struct IsNullableCallable : std::bool_constant<std::is_pointer_v<T> || std::is_member_pointer_v<T>> {};
template <class Sig>
struct IsNullableCallable<std::function<Sig>> : std::true_type {};
template <class Sig, std::size_t N>
struct IsNullableCallable<InlineFunction<Sig, N>> : std::true_type {};
}  // namespace detail

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t kCapacity = Capacity;
    static constexpr std::size_t kAlign = alignof(void*);  // pointers, handles, numbers

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: empty, like std::function

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && !std::is_same_v<D, std::nullptr_t> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: implicit like std::function
        static_assert(sizeof(D) <= Capacity,
                      "this callback's captures do not fit its InlineFunction: capture less or raise the capacity");
        static_assert(alignof(D) <= kAlign, "over-aligned callback captures");
        static_assert(std::is_nothrow_move_constructible_v<D>, "callback captures must move without throwing");
        if constexpr (detail::IsNullableCallable<D>::value) {
            if (!f) return;
        }
        ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }

    InlineFunction(InlineFunction&& o) noexcept { TakeFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            TakeFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class = decltype(InlineFunction(std::declval<F>()))>
    InlineFunction& operator=(F&& f) {
        return *this = InlineFunction(std::forward<F>(f));
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(buf_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*moveTo)(void* from, void* to) noexcept;  // move-constructs at `to`, destroys `from`
        void (*destroy)(void* self) noexcept;
    };
    template <class D>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept {
            D* f = static_cast<D*>(from);
            ::new (to) D(std::move(*f));
            f->~D();
        },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };

    void Reset() noexcept {
        if (ops_) {
            const Ops* ops = ops_;
            ops_ = nullptr;
            ops->destroy(buf_);
        }
    }
    void TakeFrom(InlineFunction& o) noexcept {
        if (!o.ops_) return;
        o.ops_->moveTo(o.buf_, buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(kAlign) mutable unsigned char buf_[Capacity];
};

// A rare callback whose captures cannot be held inline (one that carries another continuation
// besides its own state) is boxed at the place it is made: one allocation there, in plain view.
template <class F>
class Boxed {
public:
    explicit Boxed(F f) : f_(std::make_unique<F>(std::move(f))) {}
    template <class... A>
    auto operator()(A&&... a) const -> decltype(std::declval<F&>()(std::forward<A>(a)...)) {
        return (*f_)(std::forward<A>(a)...);
    }

private:
    std::unique_ptr<F> f_;
};
template <class F>
Boxed<std::decay_t<F>> Box(F&& f) {
    return Boxed<std::decay_t<F>>(std::forward<F>(f));
}

}  // namespace engine
