// The shapes a pooled piece of scenery shows in turn: each copy starts at its own place in the
// list and moves on every time it leaves its pool, so that neighbours differ without a draw from
// the shared random source.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class Poolable;

class ShapeCycle {
public:
    std::vector<std::shared_ptr<engine::Mesh>> Shapes;

    // Starts a new copy after the copies of its pool made before it.
    void StartAfterPool(Poolable& copy);
    // Puts the next shape on the renderer (nothing to do for fewer than two shapes).
    void ShowNext(engine::MeshRenderer* renderer);

private:
    std::size_t _next = 0;
};

}  // namespace game
