#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::GetBounds() const {
    const Transform& t = gameObject().transform();
    if (!_mesh) return Bounds(t.Position(), Vector3{});
    return _mesh->bounds().Transformed(t.LocalToWorldMatrix());
}

int MeshRenderer::DrawCount() const {
    if (!_mesh) return 0;
    return std::min(MaterialCount(), _mesh->SubMeshCount());
}

bool MeshRenderer::Visible() const {
    return _mesh && Renderable::Visible();
}

}  // namespace engine
