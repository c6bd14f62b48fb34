/*
 * Builds the scene's sea from loaded designer records and registers the waterfall as a template.
 * CreateOcean makes the wave spawner first and the sea second, and links each to the other while
 * the sea's fields are being filled, so the sea can drive the spawner every frame and the spawner
 * can read the sea's grid. RegisterWaterfallTemplate only stores a builder function; the water,
 * the cliff and their theme hooks are made when that function runs on a root object.
 */
#include "game/ocean/OceanSetup.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/models/Models.h"
#include "game/ocean/OceanMesh.h"
#include "game/ocean/Waterfall.h"
#include "game/ocean/WaterfallMesh.h"
#include "game/ocean/WaveManager.h"
#include "game/themes/ThemeKeys.h"
#include "game/themes/Themeable.h"

namespace game {

using engine::Vector3;

OceanObjects CreateOcean(engine::Scene& scene, const OceanData& data, const IWaveReaders* readers,
                         IWaveSoundPool* sounds) {
    OceanObjects objects;
    objects.Waves =
        &scene.CreateObject("WaveManager").AddComponentWith<WaveManager>([&](WaveManager& w) {
            w.Config = data.Waves;
            w.Readers = readers;
            w.SoundPool = sounds;
        });
    objects.Waves->PrewarmWaveRecords(24);
    engine::GameObject& sea = scene.CreateObject("Ocean");
    sea.transform().SetLocalPosition(data.Position);
    auto& renderer = sea.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(data.Look.CreateMaterial());
    Themeable::Add(sea, ThemeKeys::Ocean);
    // The fields go in through the callback because OceanMesh::OnCreate reads AutoBuild and builds
    // the grid from Config; set after the component is added, they would come too late for it.
    objects.Ocean = &sea.AddComponentWith<OceanMesh>([&](OceanMesh& o) {
        o.Config = data.Ocean;
        o.AutoBuild = true;
        o.Readers = readers;
        // Left null, the sea would fall back to WaveManager::Instance.
        o.Waves = objects.Waves;
        o.SurfaceRenderer = &renderer;
        o.MeshHolder = &renderer;
        // The spawner needs its sea before the ocean's first animated frame.
        objects.Waves->Ocean = &o;
    });
    return objects;
}

void RegisterWaterfallTemplate(const OceanData& data) {
    // The data is captured by value, since the function can run long after the caller's OceanData
    // is gone.
    engine::Templates::Register(
        ComponentManager::PrototypeFolder, data.Scenery.Key, [data](engine::GameObject& root) {
            auto& poolable = root.AddComponent<KeyedPoolable>();
            poolable.SetUniqueKey(data.Scenery.Key);
            auto& waterfall = root.AddComponent<Waterfall>();

            engine::GameObject& water = root.CreateChild("Water");
            auto& renderer = water.AddComponent<engine::MeshRenderer>();
            auto material = engine::Material::Create(&engine::Shader::Lit(), "Waterfall");
            material->SetColor(data.Scenery.WaterColor);
            material->SetFloat(OceanMesh::MaterialOpacity, data.Scenery.Opacity);
            // Blending is on only below full opacity: 0.9 blends, 1.0 is drawn opaque.
            material->SetTransparent(data.Scenery.Opacity < 1.0f);
            material->SetDoubleSided(true);
            renderer.SetSharedMaterial(material);
            Themeable::Add(water, ThemeKeys::Waterfall);
            auto& mesh = water.AddComponentWith<WaterfallMesh>([&](WaterfallMesh& m) {
                m.Config = data.Waterfall;
                m.AutoBuild = true;
                m.SurfaceRenderer = &renderer;
                m.MeshHolder = &renderer;
            });
            // Waterfall hands Activate and Deactivate on through this pointer, and the mesh builds
            // itself in Activate.
            waterfall.MeshComponent = &mesh;

            // The cliff: its top carries the flat stretch, its face stands where the water bends
            // over.
            const WaterfallMeshConfig& c = data.Waterfall;
            // The same sum as the even rows' bend in WaterfallMesh::GetPointForXOffset, so rock
            // and water must change together. A length of 10 with spacing 3 rounds to 3 columns,
            // which puts the edge at 9 - 5 = 4, not at 5.
            float edge =
                static_cast<float>(OceanMesh::RoundHalfEven(c.Size.x / c.VertexSpacing.x)) *
                    c.VertexSpacing.x -
                0.5f * c.Size.x;
            const Vector3& size = data.Scenery.CliffSize;
            engine::MeshBuilder builder;
            // The water's rows start at z 0 and run to Size.z, so the cliff is centred on half
            // that depth.
            float z = 0.5f * c.Size.z;
            // The outline scales with both: for a cliff 10 wide and 20 high, the foot lies at y
            // -20 and is 13.1 wide against 10 at the top.
            float w = size.x, h = size.y;
            // A rock face under the edge that widens towards its foot, seen from the side.
            std::vector<engine::Vector2> outline = {
                {edge, -0.05f},
                {edge + 0.04f * w, -0.3f * h},
                {edge - 0.02f * w, -0.55f * h},
                {edge + 0.06f * w, -h},
                {edge - 1.25f * w, -h},
                {edge - 1.1f * w, -0.6f * h},
                {edge - 1.02f * w, -0.25f * h},
                {edge - w, -0.05f},
            };
            builder.Extrude(outline, z - 0.5f * size.z, z + 0.5f * size.z, data.Scenery.CliffColor,
                            data.Scenery.CliffColor * 0.8f);
            builder.Box({edge - 0.5f * w, 0.05f, z}, Vector3{w * 1.02f, 0.4f, size.z * 1.02f},
                        data.Scenery.TopColor);
            Themeable::Add(Models::CreateModel(root, "Cliff", builder.Build("Cliff")),
                           ThemeKeys::Scenery);
        });
}

}  // namespace game
