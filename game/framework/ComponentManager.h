// The component registry: indexes every pooled object by pool key and holds the prototypes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/framework/Poolable.h"
#include "game/framework/PoolableType.h"

namespace game {

class BaseComponent;

class ComponentManager : public engine::Component {
public:
    // The folder of templates whose objects carry a Poolable.
    static constexpr const char* PrototypeFolder = "Prototypes";

    static ComponentManager* Instance;

    ComponentManager();
    ~ComponentManager() override;

    std::vector<Poolable*> PoolableList;

    void OnCreate() override;
    void RegisterComponent(BaseComponent* component);
    Poolable* GetPoolable(int poolableKey);

    // T is a kind of pooled object: its Activate is what takes the object out of the pool.
    template <typename T>
    requires std::is_base_of_v<Poolable, T> T* GetPooledComponent(int poolableKey) {
        T* candidate = nullptr;
        auto it = _poolableIndex.find(poolableKey);
        if (it != _poolableIndex.end()) {
            for (Poolable* p : it->second)
                if (p->Pooled()) {
                    candidate = dynamic_cast<T*>(p);
                    break;
                }
        }
        if (!candidate) {
            if (Poolable* prototype = GetPoolable(poolableKey)) {
                engine::GameObject& copy = scene().Instantiate(prototype->gameObject());
                candidate = copy.GetComponent<T>();
            }
        }
        if (!candidate) throw std::runtime_error(FailureText(poolableKey));
        candidate->Activate();
        return candidate;
    }
    template <typename T>
    requires std::is_base_of_v<Poolable, T> T* GetPooledComponent(PoolableType type) {
        return GetPooledComponent<T>(static_cast<int>(type));
    }

    static std::string FailureText(int poolableKey);
    // Objects of one key, in registration order (for tests and tools).
    const std::vector<Poolable*>* Pool(int poolableKey) const;

private:
    std::unordered_map<int, std::vector<Poolable*>> _poolableIndex;
    std::unique_ptr<engine::Scene> _prototypes;
};

}  // namespace game
