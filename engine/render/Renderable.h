// Base of everything the renderer draws (mesh renderers, particle systems): materials, sorting,
// bounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Material;
class Camera;
struct DrawContext;

class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    // The first material slot; changing it changes every renderer that shares it.
    Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
    const std::shared_ptr<Material>& SharedMaterialPtr() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material, made on first use (later calls return the
    // same copy).
    Material* GetMaterial();
    // One slot per sub-mesh.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetSharedMaterial(int slot, std::shared_ptr<Material> material);
    int MaterialCount() const { return static_cast<int>(_materials.size()); }

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);
    // Position of the sorting layer in the drawing order.
    int SortingLayerValue() const;
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World-space bounds.
    virtual Bounds GetBounds() const = 0;
    // Pieces the renderer draws: one per material slot for meshes, one for a particle system.
    virtual int DrawCount() const { return MaterialCount(); }
    virtual bool Visible() const;
    // Renderer use: issues the GL draw of one piece with the material already applied; returns the
    // triangles drawn (0 when there was nothing to draw).
    virtual int Draw(const DrawContext& context, int slot) = 0;

    // Every live renderable (registered when created, removed when destroyed).
    static const std::vector<Renderable*>& All();

    void OnCreate() override;

protected:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsCopy = false;

private:
    std::string _sortingLayerName = "Default";
    mutable int _sortingLayerValue = 0;
    mutable unsigned _layerGeneration = 0;
    int _sortingOrder = 0;
    int _registryIndex = -1;
};

}  // namespace engine
