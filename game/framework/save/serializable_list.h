// SerializableList<T>: a list saved as a root record of its own (path data of the survivor tools).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/serial/record.h"

namespace game {

template <class T>
struct SerializableList {
    std::vector<T> list;

    SerializableList() = default;
    explicit SerializableList(std::vector<T> items) : list(std::move(items)) {}

    static std::string RecordName() { return "SerializableList<" + engine::serial::TypeName<T>() + ">"; }
    SHELTER_RECORD_MEMBERS(SerializableList, list)
};

}  // namespace game
