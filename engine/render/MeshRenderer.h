// Draws a mesh at its object's transform with one material per sub-mesh.
#pragma once

#include <memory>

#include "engine/render/Renderable.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderable {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    Mesh* GetMesh() const { return _mesh.get(); }
    const std::shared_ptr<Mesh>& MeshPtr() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    // The mesh bounds carried to world space (an empty box at the object's position without a
    // mesh).
    Bounds GetBounds() const override;
    int DrawCount() const override;
    bool Visible() const override;
    int Draw(const DrawContext& context, int slot) override;

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
