// A directional light (the sun): it shines along its object's forward axis.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class Light : public Component {
public:
    ~Light() override;
    void OnCreate() override;

    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float Intensity = 1.0f;

    // World direction the light travels in.
    Vector3 Direction() const;
    // The first active, enabled light, or null.
    static Light* Main();

private:
    bool _registered = false;
};

}  // namespace engine
