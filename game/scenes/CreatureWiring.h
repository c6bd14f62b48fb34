// What the scene owns so that the creatures and the run controller meet: the warning markers and
// the iceberg query of the run controller, as the shark, the eagle and the whale ask for them.
#pragma once

#include "engine/core/Component.h"
#include "game/hazards/IIcebergWatch.h"
#include "game/hazards/IWarningMarkers.h"

namespace game {

class WorldManager;

class RunWarningMarkers : public IWarningMarkers {
public:
    WorldManager* World = nullptr;
    KeyedPoolable* AttachWarning(engine::Transform& target, float offset) override;
};

class RunIcebergWatch : public IIcebergWatch {
public:
    const WorldManager* World = nullptr;
    bool IcebergOnScreen() const override;
};

class CreatureWiring : public engine::Component {
public:
    RunWarningMarkers Warnings;
    RunIcebergWatch Icebergs;
};

}  // namespace game
