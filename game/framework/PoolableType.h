// Kind of pool key a pooled object uses.
#pragma once

namespace game {

enum class PoolableType : int { None = 0, Keyed = 1, Sound = 2 };

}  // namespace game
