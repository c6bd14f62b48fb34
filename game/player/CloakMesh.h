// Draws a cloth as a two-sided sheet: every frame the cloth's points become the vertices of a mesh
// shown by the mesh renderer on the same object.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class Cloth;
class Mesh;
}  // namespace engine

namespace game {

class CloakMesh : public engine::Component {
public:
    // Designer-set: the outer face's colour at the top and at the hem; the inner face is darker.
    engine::Color TopColor{0.48f, 0.14f, 0.11f, 1.0f};
    engine::Color HemColor{0.66f, 0.2f, 0.15f, 1.0f};

    // Needs the cloth on the same object; builds the mesh and hands it to the object's renderer
    // (adding one when missing).
    void OnCreate() override;
    void OnLateUpdate() override;

    const std::shared_ptr<engine::Mesh>& Mesh() const { return _mesh; }

private:
    void Refresh();

    engine::Cloth* _cloth = nullptr;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<engine::Vector3> _positions;
};

}  // namespace game
