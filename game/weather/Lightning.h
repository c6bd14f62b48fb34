// Thunderstorm lightning: while switched on, bolts of pooled zigzag segments strike on a
// half-second beat at random intervals, each with a thunderclap, and fade out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/world/IRunLightning.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class Material;
}  // namespace engine

namespace game {

class LightningArc;

class Lightning : public engine::Component, public IRunLightning {
public:
    // A bolt never has more segments than this.
    static constexpr int ArcCapacity = 50;

    // Designer-set. Angles in degrees about z, lengths in world units, times in seconds.
    std::string LightningArcKey;
    float MaxAngle = 25.0f;
    float ArcLengthPerScale = 4.0f;
    float MinArcScale = 0.5f;
    float MaxArcScale = 1.5f;
    float MinX = -20.0f;
    float MaxX = 20.0f;
    // The height in the parent's space at which a bolt stops growing.
    float EndHeight = 0.0f;
    float ArcDuration = 0.5f;
    float MinStrikeInterval = 3.0f;
    float MaxStrikeInterval = 8.0f;
    std::vector<const engine::AudioClip*> ThunderSounds;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    // Pool key of the sound players the thunder plays through.
    std::string SoundKey;

    // Kept: the bolt's own material copy and the segments of the bolt on show.
    std::shared_ptr<engine::Material> ArcMaterial;
    std::vector<LightningArc*> Arcs;

    Lightning();

    void OnFirstFrame() override;
    // The storm's switch (not the component's own enabled flag): on starts the strike routine if
    // it is not running, off stops it; a bolt on show still fades and returns.
    void SetEnabled(bool enabled) override;
    bool StrikeRunning() const;
    bool Fading() const;

    // One bolt from the top of the object down to EndHeight, its thunder, and its fade.
    void BuildBolt();

private:
    void TakeArcMaterial();
    void SetArcAlpha(float alpha);
    void ReturnArcs();
    engine::Routine Strike();
    engine::Routine Fade();

    int _arcKey = 0;
    int _soundKey = 0;
    bool _hasSound = false;
    engine::RoutineHandle _strike{};
    engine::RoutineHandle _fade{};
};

}  // namespace game
