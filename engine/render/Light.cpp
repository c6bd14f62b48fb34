/*
 * Keeps one program-wide list of lights, which each joins in OnCreate and leaves in its
 * destructor; Main searches it in creation order.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    static auto* l = new std::vector<Light*>();  // never freed, like the renderable registry
    return *l;
}
}  // namespace

Light::~Light() {
    if (_registered) {
        auto& l = Lights();
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
}

void Light::OnCreate() {
    // The flag stops a repeated call from listing the light twice.
    if (!_registered) Lights().push_back(this);
    _registered = true;
}

Vector3 Light::Direction() const {
    return transform().Forward().Normalized();
}

Light* Light::Main() {
    for (Light* l : Lights())
        if (l->IsActiveAndEnabled() && l->gameObject().scene().Shown()) return l;
    return nullptr;
}

}  // namespace engine
