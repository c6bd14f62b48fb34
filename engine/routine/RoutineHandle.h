// Handle of a routine running on a scheduler; stays valid (and reports not running) after it ends.
#pragma once

#include <cstdint>

namespace engine {

struct RoutineHandle {
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0xFFFFFFFFu; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
