/*
 * Works out how large a canvas is in its own units and lists the root canvases in drawing order.
 * Each canvas is in a shared registry from construction to destruction, and the listing filters
 * that registry anew on each call. Size divides the screen by ScaleFactor, which therefore has to
 * stay above zero.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"

namespace engine {

std::vector<Canvas*>& Canvas::Registry() {
    // Created on first use, so a canvas built during static initialisation finds it ready.
    static std::vector<Canvas*> canvases;
    return canvases;
}

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

Vector2 Canvas::ScreenSize() const {
    if (ScreenSizeOverride.x > 0 && ScreenSizeOverride.y > 0) return ScreenSizeOverride;
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
    if (!ScaleWithScreenSize) return ScaleFactorOverride > 0 ? ScaleFactorOverride : 1.0f;
    Vector2 screen = ScreenSize();
    // The logarithm needs positive ratios; without usable sizes the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0)
        return 1.0f;
    float logW = std::log2(screen.x / ReferenceResolution.x);
    float logH = std::log2(screen.y / ReferenceResolution.y);
    float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    // For a 1920x1080 reference on a 3840x1080 screen the logarithms are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::Size() const {
    Vector2 screen = ScreenSize();
    float s = ScaleFactor();
    return {screen.x / s, screen.y / s};
}

int Canvas::SortedRootCanvases(Canvas** out, int capacity) {
    int n = 0;
    for (Canvas* c : Registry()) {
        if (n >= capacity) break;
        GameObject* go = &c->gameObject();
        if (!go || go->Destroyed() || !go->scene().Shown() || !c->IsActiveAndEnabled()) continue;
        const Transform* p = go->transform().Parent();
        // The search starts at the parent, so that it looks for a canvas above this one; a nested
        // canvas is left out.
        if (p && p->gameObject().GetComponentInParent<Canvas>()) continue;
        // Insertion keeps creation order among equal sort orders.
        int i = n++;
        while (i > 0 && out[i - 1]->SortOrder > c->SortOrder) {
            out[i] = out[i - 1];
            --i;
        }
        out[i] = c;
    }
    return n;
}

}  // namespace engine
