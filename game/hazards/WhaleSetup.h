// Puts the whale into the game scene: its model, animator, bite and sounds, hunting the raft.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class IIcebergWatch;
class IMilestoneProgress;
class Raft;
class Whale;
struct WhaleData;

// The sounds come from the "Whale" record of the sound clips and play through the current mixer;
// without one the whale is silent.
Whale& CreateWhale(engine::Scene& scene, const WhaleData& data, const Raft& raft,
                   const IMilestoneProgress* milestones, const IIcebergWatch* icebergs = nullptr);

}  // namespace game
