/*
 * Describes how bombs, birds and fish are put together for the pools, and builds the animation
 * controllers they use. RegisterPrototypes makes each controller and mesh once and captures them,
 * with copies of the kind's records, in a builder that fills a root object: the common body first,
 * then the model parts, the animator and the kind's own components. Prewarm fills the pools under
 * the same keys the templates are registered with. CheckCreatureKeys works on the data alone and
 * throws when a pickup names an effect or label that does not exist.
 */
#include "game/scenes/CreaturePrototypes.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/OutputPath.h"
#include "engine/core/Templates.h"
#include "engine/data/DataError.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/GameAudio.h"
#include "game/creatures/Bird.h"
#include "game/creatures/Bomb.h"
#include "game/creatures/Collectable.h"
#include "game/creatures/Collidable.h"
#include "game/creatures/CreatureData.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/models/CreatureModels.h"
#include "game/models/Models.h"
#include "game/player/Moveable.h"
#include "game/player/WaterEffects.h"
#include "game/scenes/BirdFlightSettings.h"
#include "game/ui/RewardTextSettings.h"
#include "game/weather/SeaRider.h"

namespace game {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;
using Enums::CollectableType;
using Enums::CollidableType;

namespace {

// The clip a record of data/SoundClips.json names in a field; null when there is none.
const engine::AudioClip* ClipOf(std::string_view set, std::string_view field) {
    if (!GameAudio::Loaded()) return nullptr;
    // Of several clips in the field the first is used; an empty list counts as no match.
    for (const SoundClipSet& s : GameAudio::Data().ClipSets)
        if (s.Name == set)
            for (const auto& [name, clips] : s.Clips)
                if (name == field && !clips.empty()) return GameAudio::Clip(clips.front());
    return nullptr;
}

// Looks the set up by name and resolves the mixer group it names in the current mixer; null
// without a mixer, loaded audio or such a set.
const engine::AudioMixerGroup* GroupOf(std::string_view set) {
    engine::AudioMixer* mixer = engine::AudioMixer::Current();
    if (!mixer || !GameAudio::Loaded()) return nullptr;
    for (const SoundClipSet& s : GameAudio::Data().ClipSets)
        if (s.Name == set) return GameAudio::Group(*mixer, s.MixerGroup);
    return nullptr;
}

// The parts every kind shares: scroll movement, a trigger sized to the model, the judging, and
// the model under a scaled "Model" child.
GameObject& AddBody(GameObject& root, const CreatureKind& kind, CollidableType type) {
    root.AddComponent<Moveable>();
    root.AddComponentWith<engine::BoxCollider>([&](engine::BoxCollider& c) {
        c.IsTrigger = true;
        // The collider sits on the root while ModelScale is applied to the child only, so centre
        // and size are scaled here: a size of 2 at ModelScale 1.5 becomes 3.
        c.Center = kind.ColliderCenter * kind.ModelScale;
        c.Size = kind.ColliderSize * kind.ModelScale;
    });
    root.AddComponentWith<Collidable>(
        [&](Collidable& c) { ApplyCollidableRecord(kind.Judging, type, c); });
    // The clips below address their targets by path ("Model", "Model/WingLeft"), so this name has
    // to match theirs. The child is returned for the caller to hang its meshes under.
    GameObject& model = root.CreateChild("Model");
    model.transform().SetLocalScale(Vector3::One() * kind.ModelScale);
    return model;
}

void AddPickup(GameObject& root, const CollectableRecord& record, CollectableType type,
               std::string_view soundSet) {
    root.AddComponentWith<Collectable>([&](Collectable& c) {
        ApplyCollectableRecord(record, type, c);
        // One set name gives both the clip and the mixer group; either is null when it is not
        // found.
        c.Sound = ClipOf(soundSet, "Sound");
        c.AudioGroup = GroupOf(soundSet);
    });
}

// T is the component that carries the kind's pool key. The caller must have checked that
// ComponentManager::Instance exists; a Prewarm of 0 takes nothing.
template <class T>
void PrewarmKind(const CreatureKind& kind) {
    // All copies are held before the first is given back. Returned one by one, the same copy could
    // be taken again each time, and a Prewarm of 3 could leave a single copy in the pool.
    std::vector<T*> taken;
    const int key = PoolableKeyFactory::Get(kind.Key);
    for (int i = 0; i < kind.Prewarm; ++i)
        taken.push_back(ComponentManager::Instance->GetPooledComponent<T>(key));
    for (T* t : taken) t->Deactivate();
}

}  // namespace

std::shared_ptr<const AnimatorController> CreaturePrototypes::BombController(float modelScale) {
    // The last key repeats the first, so the loop closes without a jump.
    auto idle = std::make_shared<AnimationClip>("BombIdle", 3.0f, true);
    // A slow rock on the swell.
    idle->AddRotationKey("Model", 0.0f, {0, 0, -5})
        .AddRotationKey("Model", 1.5f, {0, 0, 5}, engine::Ease::EaseInOut)
        .AddRotationKey("Model", 3.0f, {0, 0, -5}, engine::Ease::EaseInOut);
    // The keys hold full scales, not factors, so they start from the modelScale that AddBody gives
    // the child. With 2 the model goes from 2 to 2.8 at 0.08 s and to 0 at 0.35 s.
    auto blast = std::make_shared<AnimationClip>("BombAttacked", 0.35f, false);
    // It swells for an instant, then is gone.
    blast->AddScaleKey("Model", 0.0f, Vector3::One() * modelScale)
        .AddScaleKey("Model", 0.08f, Vector3::One() * (modelScale * 1.4f), engine::Ease::EaseOut)
        .AddScaleKey("Model", 0.35f, Vector3{}, engine::Ease::EaseIn);
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(Bomb::AttackedParameter);
    const int idleState = c->AddState("Idle", idle);
    const int blastState = c->AddState("Attacked", blast);
    // One bool drives both directions: setting it starts the blast, and clearing it leads back to
    // Idle.
    c->AddTransition(idleState, blastState).When(Bomb::AttackedParameter);
    c->AddTransition(blastState, idleState).WhenNot(Bomb::AttackedParameter);
    return c;
}

std::shared_ptr<const AnimatorController> CreaturePrototypes::BirdController(float maxVelocity,
                                                                             float flapRate) {
    // Left wing up is a turn below 0 about x, the right wing mirrors it.
    auto wings = [](AnimationClip& clip, float time, float up) {
        clip.AddRotationKey("Model/WingLeft", time, {-up, 0, 0}, engine::Ease::EaseInOut);
        clip.AddRotationKey("Model/WingRight", time, {up, 0, 0}, engine::Ease::EaseInOut);
    };
    auto glide = std::make_shared<AnimationClip>("BirdGlide", 2.0f, true);
    wings(*glide, 0.0f, 12.0f);
    wings(*glide, 1.0f, 4.0f);
    wings(*glide, 2.0f, 12.0f);
    // Seconds per wing beat, so flapRate must be above 0. A rate of 4 gives a 0.25 s clip with the
    // wings lowest at 0.125 s.
    const float beat = 1.0f / flapRate;
    auto flap = std::make_shared<AnimationClip>("BirdFlap", beat, true);
    wings(*flap, 0.0f, 40.0f);
    wings(*flap, 0.5f * beat, -30.0f);
    wings(*flap, beat, 40.0f);
    auto c = std::make_shared<AnimatorController>();
    // The blend is pure glide at 0 and pure flap at half of maxVelocity: with a maximum of 8, a
    // climb at 2 lies midway and one at 4 reaches the full flap.
    c->AddFloat(Bird::VelocityParameter);
    // Gliding while sinking or level, beating harder the faster it climbs.
    c->AddBlendState("Fly", Bird::VelocityParameter, {{glide, 0.0f}, {flap, 0.5f * maxVelocity}});
    return c;
}

// A single looping state without parameters: the whole model swings about y from -9 to 9 degrees
// and back in 0.7 s.
std::shared_ptr<const AnimatorController> CreaturePrototypes::FishController() {
    auto swim = std::make_shared<AnimationClip>("FishSwim", 0.7f, true);
    swim->AddRotationKey("Model", 0.0f, {0, -9, 0})
        .AddRotationKey("Model", 0.35f, {0, 9, 0}, engine::Ease::EaseInOut)
        .AddRotationKey("Model", 0.7f, {0, -9, 0}, engine::Ease::EaseInOut);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Swim", swim);
    return c;
}

void CreaturePrototypes::RegisterPrototypes(const CreatureData& data) {
    const std::string folder = ComponentManager::PrototypeFolder;

    // The blast needs the same ModelScale that AddBody applies in the builder, or the model would
    // change size as the clip starts.
    auto bombController = BombController(data.Bomb.ModelScale);
    auto bombMesh = Models::Bomb();
    // The records are captured by value, so the builder does not rely on `data` still being there
    // when it runs.
    engine::Templates::Register(
        folder, data.Bomb.Key,
        [kind = data.Bomb, ride = data.BombRide, bombController, bombMesh](GameObject& root) {
            GameObject& model = AddBody(root, kind, CollidableType::Bomb);
            Models::CreateModel(model, "Mine", bombMesh);
            root.AddComponent<engine::Animator>(bombController);
            root.AddComponentWith<Bomb>([&](Bomb& b) {
                // The same key as the registration above; PrewarmKind asks the pool for copies by
                // it.
                b.SetUniqueKey(kind.Key);
                b.AttackSound = ClipOf("Bomb", "AttackSound");
                b.AudioGroup = GroupOf("Bomb");
            });
            // Bombs bob on the waves that carry them to the raft.
            root.AddComponentWith<SeaRider>([&](SeaRider& r) {
                r.Offset = ride.Offset;
                r.SwayAngle = ride.SwayAngle;
                r.SwaySpeed = ride.SwaySpeed;
            });
        });

    auto birdController = BirdController(data.Flight.MaxVelocity, data.Flight.FlapRate);
    auto body = CreatureModels::BirdBody();
    auto left = CreatureModels::BirdWing(1.0f), right = CreatureModels::BirdWing(-1.0f);
    engine::Templates::Register(
        folder, data.Bird.Key,
        [kind = data.Bird, pickup = data.BirdPickup, flight = data.Flight, birdController, body,
         left, right](GameObject& root) {
            GameObject& model = AddBody(root, kind, CollidableType::Collectable);
            Models::CreateModel(model, "Body", body);
            Vector3 shoulder = CreatureModels::BirdShoulder;
            // The names of both wings are the ones BirdController's clips address; under another
            // name a wing would miss its rotation keys.
            Models::CreateModel(model, "WingLeft", left).transform().SetLocalPosition(shoulder);
            // Mirrors the local copy of the shoulder across z for the right wing: 0.2 becomes
            // -0.2.
            shoulder.z = -shoulder.z;
            Models::CreateModel(model, "WingRight", right).transform().SetLocalPosition(shoulder);
            root.AddComponent<engine::Animator>(birdController);
            root.AddComponentWith<Bird>([&](Bird& b) {
                b.SetUniqueKey(kind.Key);
                ApplyBirdFlight(flight, b);
            });
            AddPickup(root, pickup, CollectableType::Bird, "Bird");
            // Its OnCreate looks for the Bird on this same root, which is why the Bird is added
            // before it.
            root.AddComponent<BirdFlightSettings>();
        });

    auto fishController = FishController();
    auto fishMesh = Models::Fish();
    engine::Templates::Register(
        folder, data.Fish.Key,
        [kind = data.Fish, pickup = data.FishPickup, fishController, fishMesh](GameObject& root) {
            GameObject& model = AddBody(root, kind, CollidableType::Collectable);
            Models::CreateModel(model, "Fish", fishMesh);
            root.AddComponent<engine::Animator>(fishController);
            // Fish have no component of their own to carry the pool key, as Bomb and Bird do, so a
            // plain KeyedPoolable holds it.
            root.AddComponentWith<KeyedPoolable>(
                [&](KeyedPoolable& p) { p.SetUniqueKey(kind.Key); });
            AddPickup(root, pickup, CollectableType::Fish, "Fish");
        });
}

void CreaturePrototypes::Prewarm(const CreatureData& data) {
    // PrewarmKind uses the manager without checking it again.
    if (!ComponentManager::Instance) return;
    // Each type has to be the one that received SetUniqueKey in that kind's builder.
    PrewarmKind<Bomb>(data.Bomb);
    PrewarmKind<Bird>(data.Bird);
    PrewarmKind<KeyedPoolable>(data.Fish);
}

void CheckCreatureKeys(const CreatureData& data, const WaterEffectData& effects,
                       const RewardTextSettings& label) {
    // Throws, so the first bad key ends the whole check. The key is appended to `what`, which is
    // why the label's text stops at "is not": Bird.TextKey: the reward label's key is not "...".
    auto fail = [](const char* kind, const char* field, const std::string& key, const char* what) {
        throw engine::DataError(std::string("data/Collectables.json: Collectables: ") + kind + "." +
                                field + ": " + what + " \"" + engine::OutputPath::Shown(key, 40) +
                                "\"");
    };
    const std::pair<const char*, const CollectableRecord*> pickups[] = {{"Bird", &data.BirdPickup},
                                                                        {"Fish", &data.FishPickup}};
    for (const auto& [kind, p] : pickups) {
        // An empty key means the pickup names no effect or label, and passes.
        if (!p->ParticleKey.empty() && !WaterEffects::Find(effects, p->ParticleKey))
            fail(kind, "ParticleKey", p->ParticleKey, "no water effect has the key");
        // There is a single reward label, so its key is compared directly instead of being
        // searched for.
        if (!p->TextKey.empty() && p->TextKey != label.Key)
            fail(kind, "TextKey", p->TextKey, "the reward label's key is not");
    }
}

}  // namespace game
