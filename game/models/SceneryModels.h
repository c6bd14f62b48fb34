// The scenery's models: mountains of several shapes for the two rows behind the sea, and icebergs
// of unit size (the spawner scales them). y up, origin at the foot (mountains) or the centre
// (icebergs); sizes in world units.
#pragma once

#include <memory>

#include "engine/core/Color.h"

namespace engine {
class Mesh;
}

namespace game {

class SceneryModels {
public:
    static constexpr int MountainShapes = 4;
    static constexpr int IcebergShapes = 2;

    // 0: a snow-capped peak, 1: a twin-peaked ridge, 2: a jagged range of three peaks, 3: a green
    // table mountain. `haze` (0 to 1) fades the colours towards `hazeColor`, for the far row.
    static std::shared_ptr<engine::Mesh> Mountain(int shape, float haze = 0.0f,
                                                  const engine::Color& hazeColor = {});
    // Inside the box from -0.5 to 0.5 on every axis. 0: a flat-topped tabular berg, 1: a berg with
    // two pinnacles.
    static std::shared_ptr<engine::Mesh> Iceberg(int shape);
};

}  // namespace game
