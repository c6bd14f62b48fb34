/*
 * Tracks live renderables in one global list and manages their material slots and sorting layer.
 * OnCreate adds an object and the destructor removes it, each keeping the object's stored index in
 * step with its place in the list, so removal needs no search. The layer's position is cached
 * until the layers or the name change.
 */
#include "engine/render/Renderable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
// Never freed: renderables owned by statics may outlive any static registry.
std::vector<Renderable*>& Registry() {
    static std::vector<Renderable*>* r = [] {
        auto* v = new std::vector<Renderable*>();
        v->reserve(4096);
        return v;
    }();
    return *r;
}
}  // namespace

Renderable::Renderable() = default;

int Renderable::SortingLayerValue() const {
    if (_layerGeneration != SortingLayers::Generation()) {
        _sortingLayerValue = SortingLayers::ValueOf(_sortingLayerName);
        _layerGeneration = SortingLayers::Generation();
    }
    return _sortingLayerValue;
}

Renderable::~Renderable() {
    // Moves the last entry into the freed place: removing index 1 of A, B, C, D leaves A, D, C.
    // The order of All() can therefore change, and the list must not be walked while renderables
    // are destroyed.
    if (_registryIndex >= 0) {
        auto& r = Registry();
        Renderable* last = r.back();
        r[static_cast<std::size_t>(_registryIndex)] = last;
        last->_registryIndex = _registryIndex;
        r.pop_back();
        _registryIndex = -1;
    }
}

void Renderable::OnCreate() {
    if (_registryIndex >= 0) return;
    auto& r = Registry();
    _registryIndex = static_cast<int>(r.size());
    r.push_back(this);
}

const std::vector<Renderable*>& Renderable::All() {
    return Registry();
}

const std::shared_ptr<Material>& Renderable::SharedMaterialPtr() const {
    // The function returns a reference, so the empty pointer has to outlive the call.
    static const std::shared_ptr<Material> none;
    return _materials.empty() ? none : _materials[0];
}

void Renderable::SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(0, std::move(material));
}

void Renderable::SetSharedMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) return;
    if (static_cast<std::size_t>(slot) >= _materials.size())
        _materials.resize(static_cast<std::size_t>(slot) + 1);
    _materials[static_cast<std::size_t>(slot)] = std::move(material);
    // The new material may be shared, so GetMaterial must copy it again before handing it out for
    // changes.
    if (slot == 0) _ownsCopy = false;
}

void Renderable::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsCopy = false;
}

Material* Renderable::GetMaterial() {
    if (_materials.empty() || !_materials[0]) {
        SetSharedMaterial(0, Material::Create());
        // Set after SetSharedMaterial, which clears the flag for slot 0.
        _ownsCopy = true;
        return _materials[0].get();
    }
    if (!_ownsCopy) {
        _materials[0] = Material::CopyOf(*_materials[0]);
        _materials[0]->SetName(_materials[0]->Name() + " (Instance)");
        _ownsCopy = true;
    }
    return _materials[0].get();
}

void Renderable::SetSortingLayerName(std::string name) {
    if (!SortingLayers::Exists(name))
        Log::Warning("unknown sorting layer \"%s\": drawn on Default", name.c_str());
    _sortingLayerName = std::move(name);
    // Marks the cached position stale; this relies on SortingLayers::Generation() not being 0.
    _layerGeneration = 0;
}

bool Renderable::Visible() const {
    return IsActiveAndEnabled() && gameObject().scene().Shown();
}

}  // namespace engine
