// The designer values of the stingray and the pentapus (data/Mantaray.json, data/Pentapus.json).
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class AnimatorController;
}

namespace game {

// How the raft's passes by a hazard are judged.
struct CloseCallRecord {
    float CloseCallDistance = 0.0f;
    float CloseCallTriggerPosition = 0.0f;
};

struct MantarayRecord {
    // Positions in the scene's space of the path's four points.
    engine::Vector3 SpawnLocation{};
    engine::Vector3 WaitLocation{};
    engine::Vector3 AttackLocation{};
    engine::Vector3 ExitLocation{};
    float SwimSpeed = 1.0f;
    float AttackSpeed = 1.0f;
    // Size of the model (and its collider) against the built model.
    float Scale = 1.0f;
    CloseCallRecord CloseCall;
    // A looping swim, and the tail's lash on the "Attack" trigger.
    std::shared_ptr<const engine::AnimatorController> Animator;
    int Prewarm = 0;
};

struct PentapusRecord {
    float Scale = 1.0f;
    // The raft is meant to dive under it: its passes are judged from the start.
    bool CheckCloseCall = true;
    bool FireAvoided = true;
    CloseCallRecord CloseCall;
    // A looping idle, and the arms' strike on the "Attack" trigger.
    std::shared_ptr<const engine::AnimatorController> Animator;
    int Prewarm = 0;
};

struct PooledHazardData {
    MantarayRecord Mantaray;
    PentapusRecord Pentapus;
};

// Reads both files from `folder`; throws engine::DataError with one line naming the file and field
// on a missing, unknown or mistyped field or a value out of range.
PooledHazardData LoadPooledHazardData(const std::filesystem::path& folder);

}  // namespace game
