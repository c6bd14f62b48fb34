// One dot of the trail the lessons draw along a wave: a round, flat disc facing the camera with a
// darker rim, so it reads on bright foam and on dark water alike. Unit diameter, centred on its
// origin, in the x-y plane.
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

class TrailDotModel {
public:
    static std::shared_ptr<engine::Mesh> Build();
};

}  // namespace game
