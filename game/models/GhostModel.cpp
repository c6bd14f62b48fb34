#include "game/models/GhostModel.h"

#include "engine/core/Quaternion.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace game {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

}  // namespace

GhostMeshes GhostModel::Build() {
    GhostMeshes m;
    const Color logA = Color::Hex(0xBFE8F2), logB = Color::Hex(0xA6DCEA),
                cut = Color::Hex(0xE6F8FC), beam = Color::Hex(0x8CC8DA),
                mast = Color::Hex(0x9ED2E2), sailFront = Color::Hex(0xF2FCFF),
                sailBack = Color::Hex(0xD6F0F8);

    MeshBuilder raft;
    // Four five-sided logs: a coarser raft than the player's, so it reads as a ghost of one.
    for (int i = 0; i < 4; ++i) {
        raft.SetTransform({0.0f, 0.02f, -0.36f + 0.24f * static_cast<float>(i)},
                          Quaternion::Euler(0, 0, 90));
        raft.Prism({}, 0.12f, i % 2 ? 1.95f : 2.05f, 5, i % 2 ? logB : logA, &cut);
    }
    raft.ResetTransform();
    for (float x : {-0.65f, 0.6f}) raft.Box({x, 0.14f, 0.0f}, {0.1f, 0.05f, 1.0f}, beam);
    // Mast, boom and a flat triangular sail standing from the deck.
    raft.Prism({0.15f, 1.0f, 0.0f}, 0.035f, 1.76f, 4, mast);
    raft.SetTransform({0.55f, 0.42f, 0.0f}, Quaternion::Euler(0, 0, 90));
    raft.Prism({}, 0.025f, 0.8f, 4, mast);
    raft.ResetTransform();
    const std::vector<Vector2> sail = {{0.18f, 0.45f}, {0.93f, 0.45f}, {0.18f, 1.8f}};
    raft.Extrude(sail, -0.015f, 0.015f, sailFront, sailBack, &sailBack);
    m.Raft = raft.Build("GhostRaft");

    // The sailor: legs, a tapering body, a round head and a pointed hat.
    MeshBuilder s;
    const Color body = Color::Hex(0xCDEFF7), light = Color::Hex(0xF0FBFE);
    for (float z : {-0.06f, 0.06f}) s.Box({0.0f, 0.17f, z}, {0.09f, 0.34f, 0.09f}, body);
    s.Cone({0.0f, 0.34f, 0.0f}, 0.13f, 0.3f, 6, light, 0.09f);
    s.Icosphere({0.01f, 0.72f, 0.0f}, {0.09f, 0.095f, 0.09f}, 0, light);
    s.Cone({0.01f, 0.79f, 0.0f}, 0.12f, 0.1f, 6, body, 0.0f);
    m.Sailor = s.Build("GhostSailor");
    m.SailorPosition = {-0.45f, 0.125f, 0.0f};
    return m;
}

std::shared_ptr<engine::Material> GhostModel::Material(const engine::Color& tint, float opacity) {
    std::shared_ptr<engine::Material> material =
        engine::Material::Create(&engine::Shader::Lit(), "Ghost");
    material->SetColor({tint.r, tint.g, tint.b, opacity});
    material->SetTransparent(true);
    // The pieces show through each other instead of hiding what is behind them.
    material->SetDepthWrite(false);
    return material;
}

}  // namespace game
