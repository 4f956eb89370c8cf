#include "engine/core/coroutine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

// A throwing coroutine ends there; the exception is logged, never passed into the frame loop.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("coroutine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("coroutine ended by an unknown exception");
    }
}

}  // namespace engine
