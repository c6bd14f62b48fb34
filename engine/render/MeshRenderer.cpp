/*
 * Draws one sub-mesh per slot: DrawCount fixes how many slots have both a sub-mesh and a material,
 * and Draw uploads the object's matrices and issues that slot's index range.
 */
#include "engine/render/MeshRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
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
    // Sub-meshes and materials pair up by index, so the surplus on either side is skipped: 3
    // materials with 2 sub-meshes give 2 draws.
    return std::min(MaterialCount(), _mesh->SubMeshCount());
}

int MeshRenderer::Draw(const DrawContext& context, int slot) {
    if (!_mesh || !_mesh->BindForDraw()) return 0;
    const int count = _mesh->IndexCount(slot);
    if (count <= 0) return 0;
    const StandardUniforms& u = *context.uniforms;
    const Matrix4 model = transform().LocalToWorldMatrix();
    if (u.model >= 0) glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m);
    // Normals need the inverse transpose to stay perpendicular under non-uniform scale; the
    // inversion is skipped when the shader lacks the uniform.
    if (u.normalMatrix >= 0) {
        const Matrix4 inv = model.Inverse();
        float nm[9];
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) nm[c * 3 + r] = inv.At(c, r);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, nm);
    }
    // GL takes the start as a byte offset into the bound index buffer: index 36 becomes byte 144.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(_mesh->IndexStart(slot)) *
                                                 sizeof(std::uint32_t)));
    return count / 3;
}

bool MeshRenderer::Visible() const {
    return _mesh && Renderable::Visible();
}

}  // namespace engine
