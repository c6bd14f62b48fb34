/*
 * Keeps two views of pooled objects: the prototypes, loaded once into a scene of their own, and an
 * index from pool key to the objects that registered. GetPooledComponent looks in the index first
 * and copies a prototype when that gives nothing, so OnCreate has to run before a copy can be
 * made.
 */
#include "game/framework/ComponentManager.h"

#include "game/framework/BaseComponent.h"

namespace game {

ComponentManager* ComponentManager::Instance = nullptr;

ComponentManager::ComponentManager() : _poolableIndex(30) {}

ComponentManager::~ComponentManager() {
    if (Instance == this) Instance = nullptr;
}

void ComponentManager::OnCreate() {
    if (!Instance) Instance = this;
    // Prototypes live in a dormant scene: they are never ticked and never registered.
    _prototypes = std::make_unique<engine::Scene>(false);
    for (engine::GameObject* object : _prototypes->LoadAll(PrototypeFolder))
        if (Poolable* p = object->GetComponent<Poolable>()) PoolableList.push_back(p);
}

void ComponentManager::RegisterComponent(BaseComponent* component) {
    auto* poolable = dynamic_cast<Poolable*>(component);
    if (!poolable) return;
    // The first registration under a key creates its list; registering the same object again under
    // that key changes nothing.
    std::vector<Poolable*>& list = _poolableIndex[poolable->PoolableKey()];
    if (list.capacity() == 0) list.reserve(5);
    for (Poolable* p : list)
        if (p == poolable) return;
    list.push_back(poolable);
}

Poolable* ComponentManager::GetPoolable(int poolableKey) {
    for (Poolable* p : PoolableList)
        if (p->PoolableKey() == poolableKey) return p;
    return nullptr;
}

std::string ComponentManager::FailureText(int poolableKey) {
    std::string key;
    if (poolableKey == static_cast<int>(PoolableType::Keyed))
        key = "Keyed";
    else if (poolableKey == static_cast<int>(PoolableType::Sound))
        key = "Sound";
    else
        key = std::to_string(poolableKey);
    return "No object available in pool and prototype not available " + key;
}

// Uses find, so asking for an unknown key gives null and adds no empty list.
const std::vector<Poolable*>* ComponentManager::Pool(int poolableKey) const {
    auto it = _poolableIndex.find(poolableKey);
    return it == _poolableIndex.end() ? nullptr : &it->second;
}

}  // namespace game
