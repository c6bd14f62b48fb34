/*
 * Loads the social data and builds the objects that use it: two overlays, the social manager and
 * the ghost raft. They refer to each other, so AddSocial creates them in stages and fills in the
 * remaining pointers once both ends exist. The ghost is put together from model pieces, two text
 * lines and a Floatable like the player's, with its own set of records. Settings structs are
 * copied into their components, while the Floatable records are passed on by pointer.
 */
#include "game/scenes/SocialSetup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/services/GamesService.h"
#include "engine/ui/Text3D.h"
#include "game/ghost/Ghost.h"
#include "game/hud/GameLayer.h"
#include "game/models/GhostModel.h"
#include "game/models/Models.h"
#include "game/player/Floatable.h"
#include "game/player/FloatableParticles.h"
#include "game/player/RaftAnimations.h"
#include "game/scenes/GameData.h"
#include "game/screens/AchievementsOverlay.h"
#include "game/screens/LeaderboardOverlay.h"
#include "game/social/SocialManager.h"

namespace game {

namespace {

// Selects the ghost's set among the floatable and sound records.
constexpr const char* GhostRecords = "Ghost";

// The anchor is the lower centre, so `height` is where the bottom of the text sits and a larger
// font grows upwards.
engine::Text3D& AddLine(engine::GameObject& parent, const char* name, float height,
                        const GhostSettings& s, const engine::Color& color) {
    engine::GameObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition({0.0f, height, 0.0f});
    return o.AddComponentWith<engine::Text3D>([&](engine::Text3D& t) {
        t.CharacterSize = s.CharacterSize;
        t.FontSize = s.FontSize;
        t.color = color;
        t.Anchor = engine::TextAnchor::LowerCenter;
    });
}

// Works from the inside out: the pieces and their animators first, then the Floatable that moves
// the body, then the Ghost that holds pointers to them all. `raft` and `social` are kept by
// address and must outlive the ghost.
Ghost& CreateGhost(engine::Scene& scene, const GameData& data, const Floatable& raft,
                   SocialManager& social) {
    const GhostSettings& s = data.Social.Ghost;
    const FloatableRecords records = FindFloatableRecords(data.Floatable, data.Sound, GhostRecords);
    const GhostMeshes meshes = GhostModel::Build();
    // Both pieces share this one material, so a change to its tint or opacity shows on raft and
    // sailor alike.
    const std::shared_ptr<engine::Material> material = GhostModel::Material(s.Tint, s.Opacity);

    engine::GameObject& object = scene.CreateObject("Ghost");
    engine::GameObject& body = object.CreateChild("Body");
    // The scale sits on the body alone; the name and score are its siblings, so their size and
    // height do not change with it.
    body.transform().SetLocalScale({s.Scale, s.Scale, s.Scale});
    engine::GameObject& raftPiece = Models::CreateModel(body, "GhostRaft", meshes.Raft, material);
    engine::GameObject& sailorPiece =
        Models::CreateModel(body, "GhostSailor", meshes.Sailor, material);
    sailorPiece.transform().SetLocalPosition(meshes.SailorPosition);
    // The animations get the same sailor position as the piece itself; if the two differed, the
    // sailor could jump when a clip writes its position.
    const RaftAnimators animators = RaftAnimations::Build(meshes.SailorPosition, {}, 0.0f);
    engine::Animator& sailorAnimator = sailorPiece.AddComponent<engine::Animator>(animators.Sailor);
    engine::Animator& raftAnimator = raftPiece.AddComponent<engine::Animator>(animators.Raft);
    engine::Text3D& name = AddLine(object, "Name", s.NameHeight, s, s.NameColor);
    engine::Text3D& score = AddLine(object, "Score", s.ScoreHeight, s, s.ScoreColor);

    FloatableParticles& particles = object.AddComponent<FloatableParticles>();
    Floatable& floatable = object.AddComponentWith<Floatable>([&](Floatable& f) {
        f.MotionConfig = records.Motion;
        f.GravityConfig = records.Gravity;
        f.SurfaceTensionConfig = records.SurfaceTension;
        f.BuoyancyConfig = records.Buoyancy;
        f.RotationConfig = records.Rotation;
        f.VelocityConfig = records.Velocity;
        f.ParticleConfig = records.Particles;
        // Without a mixer the clips and groups are not bound: the ghost is silent.
        f.SoundConfig = records.Sound && records.Sound->AudioGroup.Group ? records.Sound : nullptr;
        f.Particles = &particles;
        // The Floatable is given the child body and not its own object, so the text lines are not
        // children of what it is told to move.
        f.Body = &body.transform();
    });
    return object.AddComponentWith<Ghost>([&](Ghost& g) {
        static_cast<GhostSettings&>(g) = s;
        g.Floatable = &floatable;
        g.SailorAnimator = &sailorAnimator;
        g.RaftAnimator = &raftAnimator;
        g.PlayerText = &name;
        g.ScoreText = &score;
        g.Particles = &particles;
        g.Body = &body.transform();
        g.Character = &raft;
        g.Social = &social;
        g.LabelPrewarm = data.RewardText.Prewarm;
    });
}

}  // namespace

// Both files are read before the label check, so an error in either file's own data is reported
// ahead of a key mismatch. The screen texts come last.
SocialData LoadSocialData(const std::filesystem::path& folder, const std::string& rewardTextKey) {
    SocialData d;
    d.Social = LoadSocialSettings(folder);
    d.Ghost = LoadGhostSettings(folder);
    // The crash takes its label from that pool; any other key would find none mid-run.
    if (d.Ghost.TextKey != rewardTextKey)
        throw engine::DataError("data/Ghost.json: TextKey: must be the reward label's key \"" +
                                rewardTextKey + "\"");
    d.Screens = LoadSocialScreenTexts(folder);
    return d;
}

SocialObjects AddSocial(engine::Scene& scene, const GameData& data, const Floatable& raft,
                        GameLayer& layer) {
    SocialObjects o;
    o.Leaderboard = &CreateLeaderboardOverlay(scene, data.Social.Screens);
    o.Achievements = &CreateAchievementsOverlay(scene, data.Social.Screens);
    // The callbacks below outlive this function, so they capture these pointers by value; a
    // reference to the local `o` would dangle.
    LeaderboardOverlay* leaderboard = o.Leaderboard;
    AchievementsOverlay* achievements = o.Achievements;
    o.Social =
        &scene.CreateObject("SocialManager").AddComponentWith<SocialManager>([&](SocialManager& m) {
            static_cast<SocialSettings&>(m) = data.Social.Social;
            // Current() is read once, here, so a service has to be running before this call to be
            // picked up.
            m.Service = engine::GamesService::Current();
            m.OpenLeaderboard = [leaderboard] { leaderboard->Show(); };
            m.OpenAchievements = [achievements] { achievements->Show(); };
        });
    // The overlays were created first because the manager's callbacks need them, so their pointer
    // back can be set only now.
    o.Leaderboard->Social = o.Social;
    o.Achievements->Social = o.Social;
    layer.Leaderboards = o.Social;
    o.Ghost = &CreateGhost(scene, data, raft, *o.Social);
    Ghost* ghost = o.Ghost;
    // Set last because it needs the ghost, which in turn needs the manager. When the friends
    // arrive, the ghost prepares its texts.
    o.Social->FriendsLoaded = [ghost] { ghost->PrewarmTexts(); };
    return o;
}

}  // namespace game
