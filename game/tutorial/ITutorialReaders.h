// What the lessons read of the raft, the sea, the hazards and the milestones, and the whale they
// bring back once the wave lessons are learned.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/Enums.h"

namespace game {

struct WaveData;

class ITutorialReaders {
public:
    virtual ~ITutorialReaders() = default;

    // The raft: its position in the frame it shares with the sea, its last tap (game time), the
    // current touch (screen pixels), whether it holds to jump, whether it glides, its nose angle
    // (degrees) and its life.
    virtual engine::Vector3 RaftPosition() const = 0;
    virtual float LastTap() const = 0;
    virtual engine::Vector3 TouchPosition() const = 0;
    virtual bool Jump() const = 0;
    virtual bool IsFloating() const = 0;
    virtual float BodyAngle() const = 0;
    virtual Enums::CharacterState CharacterState() const = 0;

    // The sea: the first wave under a point (null: none), a wave's crest x in the shared frame,
    // and the surface height above the rest level at a point.
    virtual const WaveData* WaveAt(const engine::Vector3& position) const = 0;
    virtual float PeakX(const WaveData& wave) const = 0;
    virtual float SurfaceHeight(const engine::Vector3& position) const = 0;

    virtual float CharacterVelocity() const = 0;
    // The first bomb on the course and its x, if any.
    virtual bool BombAt(float& x) const = 0;
    // A fish between minX and maxX.
    virtual bool FishOnScreen(float minX, float maxX) const = 0;
    virtual bool SharkExited() const = 0;
    virtual bool MilestoneCurrent() const = 0;

    virtual void EmergeWhale() = 0;
};

}  // namespace game
