// The game's models, built with the engine's mesh builder: the raft with its sailor, sail, cloak
// and flag, a bomb, a bird, a fish, two mountains and an iceberg. Sizes in world units; x forward
// (the direction of travel), y up.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace game {

struct RaftModel {
    std::shared_ptr<engine::Mesh>
        Raft;  // logs, cross beams and lashings; origin at the centre of the deck, y 0 = waterline
    std::shared_ptr<engine::Mesh> Sailor;  // origin between the feet
    std::shared_ptr<engine::Mesh>
        Sail;  // mast, boom and sail; origin at the foot of the mast (the sail pivot)
    std::shared_ptr<engine::Mesh> MasterSail;  // the master glider's larger, patterned rig
    std::shared_ptr<engine::Mesh> DiverKit;    // the master diver's fins, in the raft's space
    std::shared_ptr<engine::Mesh> Cloak;       // origin at the sailor's neck
    std::vector<std::shared_ptr<engine::Mesh>>
        FlagSegments;                // each with its origin on the edge nearer the pole
    engine::Vector3 SailorPosition;  // in the raft's space
    engine::Vector3 SailPosition;    // the sail pivot, in the raft's space
    engine::Vector3 CloakPosition;   // in the sailor's space
    engine::Vector3 FlagPosition;    // where the flag meets the mast, in the sail pivot's space
    float FlagSegmentLength = 0.0f;  // the segments trail along -x, one after another
};

class Models {
public:
    static RaftModel Raft(int flagSegments = 4);
    static std::shared_ptr<engine::Mesh> Bomb();
    static std::shared_ptr<engine::Mesh> Bird();
    static std::shared_ptr<engine::Mesh> Fish();
    static std::shared_ptr<engine::Mesh> Mountain(
        int variant);  // 0: a snow-capped peak, 1: a wide twin-peaked ridge
    static std::shared_ptr<engine::Mesh> Iceberg();

    // The lit vertex-colour material the models are drawn with (one shared instance).
    static std::shared_ptr<engine::Material> VertexColorMaterial();

    // Builds the raft under root: "Raft" > "Body" (logs), "SailPivot" > ("Sail", "FlagScale" >
    // "FlagSegment0".."FlagSegmentN"), "Sailor" > "Cloak"; every leaf has a mesh renderer.
    static engine::GameObject& CreateRaft(engine::GameObject& root,
                                          std::shared_ptr<engine::Material> material = nullptr);
    // One object with a mesh renderer.
    static engine::GameObject& CreateModel(engine::GameObject& parent, const char* name,
                                           std::shared_ptr<engine::Mesh> mesh,
                                           std::shared_ptr<engine::Material> material = nullptr);
};

}  // namespace game
