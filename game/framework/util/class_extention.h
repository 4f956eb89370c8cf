// ClassExtention: plain null tests. A destroyed engine object that is still referenced
// counts as not null here (use Ref's bool test for "still exists").
#pragma once

#include <memory>

#include "engine/core/object.h"

namespace game {

class ClassExtention {
public:
    template <class T>
    static bool IsNull(const T* selfObj) {
        return selfObj == nullptr;
    }
    template <class T>
    static bool IsNotNull(const T* selfObj) {
        return selfObj != nullptr;
    }
    // A handle is empty only when it never held an object.
    template <class T>
    static bool IsNull(const engine::Ref<T>& selfObj) {
        return selfObj.token() == nullptr;
    }
    template <class T>
    static bool IsNotNull(const engine::Ref<T>& selfObj) {
        return selfObj.token() != nullptr;
    }
    template <class T>
    static bool IsNull(const std::shared_ptr<T>& selfObj) {
        return selfObj == nullptr;
    }
    template <class T>
    static bool IsNotNull(const std::shared_ptr<T>& selfObj) {
        return selfObj != nullptr;
    }
};

}  // namespace game
