/*
 * Checks the records that tune floating bodies, from loading to motion. LoadFloatableData reads
 * the record files of a folder, FindFloatableRecords picks out those of one body, and a Floatable
 * is then given pointers to them. One test spoils copies of the files and compares the error text,
 * and another binds the sounds to clips and mixer groups. The last steps each shipped body by
 * hand, first on still water and then with a wave passing under it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/framework/ComponentManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Floatable.h"
#include "game/player/FloatableConfigs.h"

namespace {

namespace fs = std::filesystem;
using game::FloatableData;
using game::LoadFloatableData;

const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;
// Base names of the files that RecordFolder copies. A record file the loader needs but this list
// lacks would be absent from the scratch folder, and loading would fail for the wrong reason.
const char* const kFiles[] = {"MotionConfig",           "GravityConfig",  "SurfaceTensionConfig",
                              "BuoyancyConfig",         "RotationConfig", "VelocityConfig",
                              "FloatableParticleConfig"};

// A copy of the shipped floating-body records in a scratch folder, to be spoiled one at a time.
class RecordFolder {
public:
    RecordFolder() {
        // Process id and test name keep folders of different tests apart. Two folders within one
        // test share a path, so the first must be gone before the second is made. A running test
        // is required, as current_test_info is null outside one.
        dir = fs::temp_directory_path() /
              ("floatable-data-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        for (const char* kind : kFiles)
            fs::copy_file(kShipped / (std::string(kind) + ".json"),
                          dir / (std::string(kind) + ".json"),
                          fs::copy_options::overwrite_existing);
    }
    ~RecordFolder() { fs::remove_all(dir); }
    nlohmann::ordered_json Read(const std::string& kind) {
        nlohmann::ordered_json j;
        std::ifstream(dir / (kind + ".json")) >> j;
        return j;
    }
    void Write(const std::string& kind, const nlohmann::ordered_json& j) {
        // The stream is a temporary, so the file is written out and closed before LoadError reads
        // it.
        std::ofstream(dir / (kind + ".json")) << j.dump(2);
    }
    // Returns the loader's message, or an empty string when the folder loads. Exceptions of other
    // types pass through and fail the test.
    std::string LoadError() {
        try {
            LoadFloatableData(dir);
        } catch (const engine::DataError& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

TEST(FloatableData, ShippedRecordsLoadForEveryBody) {
    FloatableData d = LoadFloatableData(kShipped);
    game::SoundData sound = game::LoadSoundData(kShipped);
    for (const char* body : {"Raft", "Ghost"}) {
        // The result holds pointers, one for each kind of record, so d and sound must outlive it.
        game::FloatableRecords r = game::FindFloatableRecords(d, sound, body);
        EXPECT_TRUE(r.Motion && r.Gravity && r.SurfaceTension && r.Buoyancy && r.Rotation &&
                    r.Velocity && r.Particles && r.Sound)
            << body;
        // Gravity is a signed acceleration here, and a positive value would push the body upwards.
        EXPECT_LT(r.Gravity->Gravity, 0.0f) << body;
        EXPECT_FALSE(r.Particles->SplashParticleKey.empty()) << body;
    }
    // The raft's mastered glide and speed records.
    EXPECT_TRUE(d.Gravity.contains("MasterRaft"));
    EXPECT_TRUE(d.Velocity.contains("MasterRaft"));
    EXPECT_EQ(d.Velocity.at("Ghost").VelocityMode, game::Enums::VelocityMode::Free);
    try {
        // This body has no record of any kind, and the error names MotionConfig as the file that
        // lacks it.
        game::FindFloatableRecords(d, sound, "Nobody");
        ADD_FAILURE() << "no error for a body without records";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(), "data/MotionConfig.json: no record for the body Nobody");
    }
}

TEST(FloatableData, BadRecordsAreNamedInOneLine) {
    // The cases range from an erased field and a range whose middle does not exceed its minimum to
    // an unknown mode name and a file emptied of records. Each expected text gives the file and,
    // where one is at fault, the body and the field.
    struct Case {
        const char* kind;
        // A plain function pointer is enough because the lambdas capture nothing. Their auto
        // parameter becomes the JSON type on conversion.
        void (*spoil)(nlohmann::ordered_json&);
        const char* expected;
    } cases[] = {
        {"BuoyancyConfig", [](auto& j) { j["Raft"].erase("DragFactor"); },
         "data/BuoyancyConfig.json: Raft: DragFactor"},
        {"RotationConfig", [](auto& j) { j["Ghost"]["MaxBodyAngel"] = 10.0; },
         "data/RotationConfig.json: Ghost: MaxBodyAngel"},
        {"SurfaceTensionConfig", [](auto& j) { j["Raft"]["MidSurfaceTensionRange"] = 0.0; },
         "data/SurfaceTensionConfig.json: Raft: MidSurfaceTensionRange: must be above "
         "MinSurfaceTensionRange"},
        {"BuoyancyConfig", [](auto& j) { j["Ghost"]["BuoyancyFactorAngleRange"] = 0.0; },
         "data/BuoyancyConfig.json: Ghost: BuoyancyFactorAngleRange"},
        {"VelocityConfig", [](auto& j) { j["Raft"]["VelocityMode"] = "Sideways"; },
         "data/VelocityConfig.json: Raft: VelocityMode"},
        {"MotionConfig",
         [](auto& j) {
             // The braced numbers become a JSON array, so this replaces the whole field and not a
             // single component.
             j["Raft"]["MaxRockRotation"] = {4.0, 0.0, -3.0};
         },
         "data/MotionConfig.json: Raft: MaxRockRotation"},
        {"FloatableParticleConfig", [](auto& j) { j = nlohmann::ordered_json::object(); },
         "data/FloatableParticleConfig.json: holds no record"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and removed at the end of the round, so one case's damage cannot
        // show up in the next.
        RecordFolder folder;
        auto j = folder.Read(c.kind);
        c.spoil(j);
        folder.Write(c.kind, j);
        std::string error = folder.LoadError();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The message may go on with details, and an empty one, meaning the load succeeded,
        // fails.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    RecordFolder folder;
    fs::remove(folder.dir / "GravityConfig.json");
    // For an absent file the name may stand anywhere in the message, so this is a search and not a
    // prefix test.
    EXPECT_NE(folder.LoadError().find("data/GravityConfig.json"), std::string::npos);
}

TEST(FloatableData, SoundsBindToTheGameClipsAndGroups) {
    // Clips are loaded and the audio system started before the binding, which receives the records
    // and the mixer and fills in the pointers checked below.
    game::GameAudio::Load(SWELLBOUND_SOURCE_DATA_DIR);
    engine::AudioSystem audio;
    audio.Start(true);
    game::SoundData sound = game::LoadSoundData(kShipped);
    game::BindFloatableSounds(sound, audio.Mixer());
    for (const game::SoundConfig& c : sound.SoundConfigs) {
        const std::string& body = c.Name;
        // Walks over the addresses of the six clip references, so the members themselves are
        // looked at and none is copied.
        for (const game::SoundClipRef* clip :
             {&c.TouchWaterSound, &c.EnterWaterSound, &c.ExitWaterSound, &c.HitSound, &c.GlideSound,
              &c.WaterSlideSound})
            EXPECT_NE(clip->Clip, nullptr) << body << " " << clip->Name;
        EXPECT_NE(c.AudioGroup.Group, nullptr) << body;
        EXPECT_NE(c.HitAudioGroup.Group, nullptr) << body;
    }
}

// The shipped values on a real sea: a dropped body comes to rest at the surface, and a body
// a wave running under a body carries it up the face and down the back, close to the surface and
// at the slope's angle, without throwing it off the crest.
TEST(FloatableData, ShippedBodiesFloatAndRideAWave) {
    FloatableData d = LoadFloatableData(kShipped);
    game::SoundData sound = game::LoadSoundData(kShipped);
    for (const char* name : {"Raft", "Ghost"}) {
        SCOPED_TRACE(name);
        // The clock is global, so it is reset for each body. The step of 1/60 must match the 60
        // used below to count the settling steps and to move the wave.
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
        engine::Scene scene;
        scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
        auto& waves = scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        game::FloatableRecords r = game::FindFloatableRecords(d, sound, name);
        // The body stays where it is while the wave runs past it, as in a run.
        game::VelocityConfig velocity = *r.Velocity;
        // Alters a local copy, so the shipped record stays as loaded. The body is given the copy's
        // address, so the copy must live as long as the body is stepped.
        velocity.VelocityMode = game::Enums::VelocityMode::Free;
        velocity.RelativeVelocity = 0.0f;
        engine::GameObject& object = scene.CreateObject("Body");
        object.transform().SetLocalScale({3.0f, 1.0f, 1.0f});
        auto& body = object.AddComponentWith<game::Floatable>([&](game::Floatable& f) {
            f.MotionConfig = r.Motion;
            f.GravityConfig = r.Gravity;
            f.SurfaceTensionConfig = r.SurfaceTension;
            f.BuoyancyConfig = r.Buoyancy;
            f.RotationConfig = r.Rotation;
            f.VelocityConfig = &velocity;
            f.CharacterState = game::Enums::CharacterState::Alive;
            // Both are held to the face of a wave they climb.
            f.SnapOnRise = true;
        });
        object.transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
        // Five seconds for the drop from height 4 to die down.
        for (int i = 0; i < 5 * 60; ++i) body.OnFixedStep();
        // DeltaPosition.y is the offset from the surface, positive when the body is below it and
        // negative when above, as the deepest and highest readings further down use it.
        EXPECT_LT(std::fabs(body.DeltaPosition.y), 0.5f);
        EXPECT_LT(std::fabs(body.Velocity), 0.5f);

        game::WaveData w;
        w.WavePeakPosition = {30.0f, 0.0f, 0.0f};
        w.WaveDimension = {40.0f, 6.0f, 20.0f};
        w.WaveProfile = 0.55f;
        w.WaveVelocity = -20.0f;
        // The loop follows the wave through this pointer, since OffsetWaves moves the manager's
        // wave and not the local w.
        game::WaveData* wave = waves.AddWave(w);
        float deepest = 0.0f, highest = 0.0f, steepest = 0.0f;
        // The peak travels from 30 to -30 at a third of a unit per step, about 180 steps. The loop
        // ends only because the wave's velocity is negative.
        while (wave->WavePeakPosition.x > -30.0f) {
            // The wave moves before the body steps, so the body always responds to the wave's new
            // place.
            waves.OffsetWaves({w.WaveVelocity / 60.0f, 0.0f, 0.0f});
            body.OnFixedStep();
            deepest = std::max(deepest, body.DeltaPosition.y);
            highest = std::max(highest, -body.DeltaPosition.y);
            // The absolute value counts the tilt on the face and on the back alike.
            steepest = std::max(steepest, std::fabs(body.BodyAngle));
        }
        EXPECT_LT(deepest, 2.0f);
        // The limit above the water is tighter than the 2 allowed below it, so a body flung off
        // the crest fails here.
        EXPECT_LT(highest, 0.5f);
        // Staying near the surface is not enough: a body that rode the wave without tilting would
        // fail.
        EXPECT_GT(steepest, 20.0f);
        EXPECT_LT(std::fabs(body.DeltaPosition.y), 1.0f);
    }
}

}  // namespace
