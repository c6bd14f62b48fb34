/*
 * Builds the sun and moon as flat meshes and hides them once they sink below sea level. Create
 * makes a parent object for each body and fills a mesh through Ring, and Body hangs that mesh on a
 * child with its own material and theme key. The parent's transform therefore moves and scales the
 * whole body, while AboveHorizon on the parent switches the children's renderers. The returned
 * transforms point into objects the scene created.
 */
#include "game/themes/SkyBodies.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/render/Shader.h"
#include "game/themes/ThemeKeys.h"
#include "game/themes/Themeable.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

// A flat ring (a disc when inner is 0) in the x-y plane around centre, facing -z.
void Ring(engine::MeshBuilder& b, const Vector3& centre, float inner, float outer, int sides,
          const Color& color) {
    // The angle of one side: 6 sides give steps of 60 degrees, and more sides bring the outline
    // closer to a circle.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    const Vector3 toward{0.0f, 0.0f, -1.0f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const Vector3 d0{std::cos(a0), std::sin(a0), 0.0f}, d1{std::cos(a1), std::sin(a1), 0.0f};
        if (inner <= 0.0f) {
            b.Triangle(centre, centre + d0 * outer, centre + d1 * outer, color, toward);
        } else {
            b.Quad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer,
                   centre + d1 * inner, color, toward);
        }
    }
}

// Draws a body only while some of it stands above the sea's level, so one that sets or rises
// during a change never shows through the water.
class AboveHorizon : public engine::Component {
public:
    // Outer radius before scaling, in the mesh's own units; it must cover the widest part, or the
    // body vanishes while its rim is still up.
    float Radius = 1.0f;
    // Not owned. Unused slots stay null and are skipped, as with the moon's second one.
    engine::Renderable* Parts[2] = {nullptr, nullptr};

    void OnLateUpdate() override {
        const engine::Transform& t = transform();
        // Tests the top edge, not the centre: with radius 10 and scale 2, a body at y = -15 still
        // shows (5 > 0), and at y = -20 it is hidden.
        const bool up = t.Position().y + Radius * t.LocalScale().y > 0.0f;
        for (engine::Renderable* r : Parts)
            if (r && r->Enabled() != up) r->SetEnabled(up);
    }
};

std::shared_ptr<engine::Material> SkyMaterial(const char* name, bool glow) {
    auto m = engine::Material::Create(&engine::Shader::Unlit(), name);
    // They hang far beyond the fog's end.
    m->SetFloat("_Fog", 0.0f);
    m->SetDoubleSided(true);
    if (glow) {
        // Additive light only brightens what lies behind it, and without depth writes the glow
        // can't block things drawn after it.
        m->SetTransparent(true);
        m->SetAdditive(true);
        m->SetDepthWrite(false);
    }
    return m;
}

engine::Renderable& Body(engine::GameObject& parent, const char* name, const char* key,
                         std::shared_ptr<engine::Mesh> mesh, bool glow) {
    engine::GameObject& o = parent.CreateChild(name);
    auto& renderer = o.AddComponent<engine::MeshRenderer>(std::move(mesh), SkyMaterial(name, glow));
    Themeable::Add(o, key);
    return renderer;
}

}  // namespace

SkyBodyObjects SkyBodies::Create(engine::Scene& scene, const SkyBodyData& data) {
    SkyBodyObjects objects;
    const int sides = data.Sides;

    engine::GameObject& sun = scene.CreateObject("SunDisc");
    engine::MeshBuilder disc;
    Ring(disc, {}, 0.0f, data.SunRadius, sides, Color::White());
    engine::Renderable& sunDisc = Body(sun, "Disc", ThemeKeys::Sun, disc.Build("Sun"), false);
    engine::MeshBuilder glow;
    // Steps of fading light around the disc, a little behind it.
    const float width = (data.SunGlowScale - 1.0f) * data.SunRadius / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float inner = data.SunRadius + width * static_cast<float>(i);
        // The first ring starts at 0.9 of the sun's radius, tucked under the disc's rim so no gap
        // shows between them. Alpha falls 0.45, 0.31, 0.17 outwards, and the last ring ends at
        // SunRadius * SunGlowScale.
        Ring(glow, {0.0f, 0.0f, 0.5f}, i == 0 ? data.SunRadius * 0.9f : inner, inner + width, sides,
             Color(1.0f, 1.0f, 1.0f, 0.45f - 0.14f * static_cast<float>(i)));
    }
    engine::Renderable& sunGlow =
        Body(sun, "Glow", ThemeKeys::SunGlow, glow.Build("SunGlow"), true);
    sun.AddComponentWith<AboveHorizon>([&](AboveHorizon& h) {
        // The glow's outer edge, so the sun stays drawn until its glow has set too.
        h.Radius = data.SunRadius * data.SunGlowScale;
        h.Parts[0] = &sunDisc;
        h.Parts[1] = &sunGlow;
    });
    objects.Sun = &sun.transform();

    engine::GameObject& moon = scene.CreateObject("Moon");
    engine::MeshBuilder face;
    const float r = data.MoonRadius;
    Ring(face, {}, 0.0f, r, sides, Color::White());
    // A few darker seas, just in front of the face.
    const Color sea(0.78f, 0.8f, 0.86f, 1.0f);
    // Negative z is nearer the viewer, which keeps the patches from fighting the face for depth.
    // This one reaches about 0.39r + 0.3r = 0.69r from the centre, well inside the rim.
    Ring(face, {-0.3f * r, 0.25f * r, -0.03f * r}, 0.0f, 0.3f * r, 7, sea);
    Ring(face, {0.28f * r, -0.1f * r, -0.03f * r}, 0.0f, 0.22f * r, 6, sea);
    Ring(face, {-0.05f * r, -0.45f * r, -0.03f * r}, 0.0f, 0.16f * r, 5, sea);
    engine::Renderable& moonDisc = Body(moon, "Disc", ThemeKeys::Moon, face.Build("Moon"), false);
    moon.AddComponentWith<AboveHorizon>([&](AboveHorizon& h) {
        h.Radius = r;
        h.Parts[0] = &moonDisc;
    });
    objects.Moon = &moon.transform();
    return objects;
}

}  // namespace game
