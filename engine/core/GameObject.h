// A scene object: name, tag, layer, active flag, a transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // The template this object was built from, empty for objects made by hand.
    const std::string& TemplateName() const { return _templateName; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy && !_destroyed; }
    void SetActive(bool active);
    bool Destroyed() const { return _destroyed; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    // Adds a component. Its creation hook runs at once when the object is live and active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), kHooks<T>);
        return ref;
    }
    // Adds a component and lets the caller set its fields before any hook runs.
    template <typename T, typename Configure>
    T& AddComponentWith(Configure&& configure) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        configure(ref);
        Attach(std::move(owned), kHooks<T>);
        return ref;
    }

    // The first component of type T. The last few types asked for are remembered (found or not)
    // until a component is added, so that lookups made every frame skip the scan.
    template <typename T>
    T* GetComponent() const {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : _lookups)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : _components)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        Lookup& slot = _lookups[_nextLookup];
        _nextLookup = (_nextLookup + 1) % kLookups;
        slot = {key, found};
        return found;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < _transform.ChildCount(); ++i)
            if (T* t = _transform.GetChild(i)->gameObject().template GetComponentInChildren<T>(
                    includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (int i = 0; i < _transform.ChildCount(); ++i)
            _transform.GetChild(i)->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // A new child object, built in the same scene.
    GameObject& CreateChild(std::string name);
    GameObject* FindChild(std::string_view name) const;

    // Hooks that the scene forwards to every component of active objects.
    void SendAppPause(bool paused);
    void SendFocus(bool focused);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    // Sets the cached hierarchy flag of this object and its children from their own flags and
    // their parents'; called whenever an active flag or a parent changes.
    void RefreshActiveInHierarchy();
    void Attach(std::unique_ptr<Component> component, ComponentHooks& hooks);
    // Runs creation and enable hooks (or disable hooks) down the hierarchy.
    void PropagateActivation(bool active);
    void CreateAndEnable(Component& c);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    std::string _templateName;
    int _layer = 0;
    bool _activeSelf = true;
    // Whether this object and every ancestor are active (destruction is checked apart).
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;

    // What the scene has learnt of each component type's hooks.
    template <typename T>
    static inline ComponentHooks kHooks{};
    // One address per component type, the key of its remembered lookup.
    template <typename T>
    static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;
    };
    static constexpr std::size_t kLookups = 4;
    mutable Lookup _lookups[kLookups];
    mutable std::size_t _nextLookup = 0;
};

}  // namespace engine
