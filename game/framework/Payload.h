// The value that travels with an event: nothing, an enum, a float, a quest, or a pointer to a
// record.
#pragma once

#include <cstddef>
#include <variant>

#include "game/framework/Enums.h"
#include "game/framework/Quest.h"

namespace game {

struct TouchData;
struct SwipeGestureData;
struct ZoomGestureData;
class Collectable;
class Collidable;
class MilestoneAsset;
struct Localization;

class Payload {
public:
    using Value = std::variant<std::monostate, Enums::DefeatReason, Enums::CollidableType, float,
                               Quest, const TouchData*, const SwipeGestureData*,
                               const ZoomGestureData*, const Collectable*, const Collidable*,
                               const MilestoneAsset*, const Localization*>;

    constexpr Payload() = default;
    constexpr Payload(std::nullptr_t) {}
    template <typename T>
    constexpr Payload(T v) : _value(v) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(_value);
    }
    // The held value; a default value when the payload holds another kind.
    template <typename T>
    T Get() const {
        if (const T* v = std::get_if<T>(&_value)) return *v;
        return T{};
    }
    const Value& value() const { return _value; }

private:
    Value _value{};
};

}  // namespace game
