// Music that follows the raft's speed: picks the track for the current velocity, restarts it on the
// bar grid and cross-fades between tracks at the same play position, on unscaled time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/audio/AudioTrack.h"

namespace engine {
class AudioMixerGroup;
}

namespace game {

class IRunCharacter;
class Sound;

class Orchestrator : public engine::Component {
public:
    // Designer-set.
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    // In order of increasing StartVelocity; the first plays at low speed and whenever the raft is
    // not alive.
    std::vector<AudioTrack> AudioTracks;
    float BPM = 100.0f;
    float Bars = 8.0f;
    float TransitionDuration = 2.0f;
    // The raft whose life the music follows; without one it is never alive.
    const IRunCharacter* Character = nullptr;
    // Kept.
    Sound* CurrentTrack = nullptr;
    Sound* PastTrack = nullptr;
    bool InTransition = false;

    void OnUpdate() override;

    // Seconds of play time after which the current track is restarted.
    float LoopLength() const { return Bars * 4.0f / BPM * 60.0f; }
    const AudioTrack* GetTargetTrack() const;
    void TransitionTo(const AudioTrack& track);

    // The raft's state as the music sees it (WorldManager and the raft; tests override them).
    virtual float CharacterVelocity() const;
    virtual bool CharacterAlive() const;

private:
    Sound* StartCopy(const AudioTrack& track, float volume, float position);
    engine::Routine CrossFade();
    // Forgets a held copy that has gone back to its pool, perhaps already handed to another caller.
    static void Release(Sound*& sound, const engine::AudioClip*& clip);

    // The clips the held copies were started with.
    const engine::AudioClip* _currentClip = nullptr;
    const engine::AudioClip* _pastClip = nullptr;
};

}  // namespace game
