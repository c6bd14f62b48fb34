// The warning marker that floats above a player's first hazards: a red-bordered white triangle
// with an exclamation mark, readable from both sides. Origin at the sign's lower point of
// attachment; about 2.6 units tall.
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

class WarningModel {
public:
    static std::shared_ptr<engine::Mesh> Build();
};

}  // namespace game
