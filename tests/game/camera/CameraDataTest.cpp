/*
 * Checks that the shipped camera and upgrade records load, that a spoiled record is refused with a
 * message naming the trouble, and that cameras built from the shipped values settle where they
 * should. The refusal test works on a scratch copy: restore the files, change one field, load, and
 * compare the error text. The last test puts the loaded data into a scene with a raft that waits
 * to spawn, and runs the loop until the camera has come to rest.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraData.h"
#include "game/camera/CameraSetup.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/IChaseTarget.h"
#include "game/camera/MainCameraController.h"
#include "game/progression/UpgradesData.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The folder with the shipped records is fixed when the test is built. The tests only read from
// it, and edits go to the scratch copy.
const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;
const char* const kFiles[] = {"ChaseCamera", "MainCameraController", "AspectRatioCameraController",
                              "UpgradesManager"};

// A copy of the shipped camera and upgrade records in a scratch folder, to be spoiled one at a
// time.
class RecordFolder {
public:
    // The process id and the test name keep runs at the same time out of each other's folder. The
    // folder has to exist before Restore can copy into it.
    RecordFolder() {
        dir = fs::temp_directory_path() /
              ("camera-data-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Restore();
    }
    ~RecordFolder() { fs::remove_all(dir); }
    // Overwriting has to be asked for, because copy_file reports an error when the target exists,
    // as it does on every call after the first.
    void Restore() {
        for (const char* kind : kFiles)
            fs::copy_file(kShipped / (std::string(kind) + ".json"),
                          dir / (std::string(kind) + ".json"),
                          fs::copy_options::overwrite_existing);
    }
    // The reading stream is a temporary that closes at the end of its statement, before the same
    // file is opened for writing and emptied. The writing stream closes the same way, so the new
    // text is on disk when the next load begins.
    void Edit(const std::string& kind, const std::function<void(Json&)>& edit) {
        Json j;
        std::ifstream(dir / (kind + ".json")) >> j;
        edit(j);
        std::ofstream(dir / (kind + ".json")) << j.dump(2);
    }
    // Returns the message of the first load that fails, or an empty string when both succeed. Only
    // DataError is caught, so another kind of exception still ends the test as a failure.
    std::string LoadError() {
        try {
            game::LoadCameraData(dir);
            game::LoadUpgradesSettings(dir);
        } catch (const engine::DataError& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

TEST(CameraData, TheShippedRecordsLoad) {
    const game::CameraData d = game::LoadCameraData(kShipped);
    EXPECT_GT(d.Chase.MaxHeight, d.Chase.MinHeight);
    EXPECT_GT(d.Chase.Acceleration, 0.0f);
    // The resolution cycle starts at the game's usual 16:9 window.
    ASSERT_FALSE(d.Resolutions.empty());
    EXPECT_EQ(d.Resolutions.front(), engine::Vector2(1280.0f, 720.0f));
    const game::UpgradesSettings u = game::LoadUpgradesSettings(kShipped);
    EXPECT_GE(u.MasterGliderBirdsCollected, 1);
    EXPECT_GE(u.MasterDiverFishCollected, 1);
}

TEST(CameraData, ASpoiledRecordNamesItsFileAndField) {
    RecordFolder folder;
    struct Case {
        const char* kind;
        std::function<void(Json&)> edit;
        const char* expected;
    };
    // The expected texts are parts of the message, and some cases pin only the field name. Equal
    // heights show that MaxHeight has to be strictly above MinHeight. The file is named as data/
    // plus its name even though the record lies in the scratch folder.
    const Case cases[] = {
        {"ChaseCamera", [](Json& j) { j["MaxHeight"] = j["MinHeight"]; },
         "data/ChaseCamera.json: ChaseCamera: MaxHeight: must be above MinHeight"},
        {"ChaseCamera", [](Json& j) { j["SpawnAcceleration"] = 0.0; },
         "data/ChaseCamera.json: ChaseCamera: SpawnAcceleration: must be above 0"},
        {"ChaseCamera", [](Json& j) { j.erase("ChaseLimit"); }, "ChaseLimit"},
        {"ChaseCamera",
         [](Json& j) {
             // Adds a field the record does not have, with a misspelt name, to show that unknown
             // fields are refused and not skipped.
             j["Lookahed"] = Json::array({1, 0, 0});
         },
         "Lookahed"},
        {"ChaseCamera",
         [](Json& j) {
             // Only the first of the three angles is outside the range, and the message still
             // prints the whole value.
             j["MaxHeightRotationOffset"] = Json::array({120, 0, 0});
         },
         "MaxHeightRotationOffset: [120,0,0] is out of range [-90, 90]"},
        {"MainCameraController", [](Json& j) { j["Resolutions"] = Json::array(); },
         "data/MainCameraController.json: MainCameraController: Resolutions: must list at least"},
        {"MainCameraController", [](Json& j) { j["Resolutions"][0]["Height"] = 0; }, "Height"},
        {"AspectRatioCameraController", [](Json& j) { j["NarrowAspectOffset"] = 2.0; },
         "data/AspectRatioCameraController.json"},
        {"UpgradesManager", [](Json& j) { j["MasterDiverFishCollected"] = 0; },
         "data/UpgradesManager.json: UpgradesManager: MasterDiverFishCollected"},
    };
    for (const Case& c : cases) {
        // Puts the previous case right again, so that each load meets exactly one spoiled field.
        folder.Restore();
        folder.Edit(c.kind, c.edit);
        const std::string error = folder.LoadError();
        // A load that wrongly succeeds gives an empty text, in which no expected part is found, so
        // that fails here too.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A raft waiting at its spawn point.
struct WaitingRaft : game::IChaseTarget {
    // This lies far below the spawn height of 2, so a camera that chased it instead of the spawn
    // position would miss the heights expected at the end.
    engine::Vector3 ChaseLocalPosition() const override { return {0.0f, -20.0f, 0.0f}; }
    game::Enums::CharacterState ChaseCharacterState() const override {
        return game::Enums::CharacterState::Dead;
    }
    engine::Vector3 ChaseDeltaPosition() const override { return {}; }
    engine::Vector3 ChaseSpawnPosition() const override { return {0.0f, 2.0f, 0.0f}; }
};

class ShippedCameras : public game::testing::GameContextFixture {};

TEST_F(ShippedCameras, StartHighAndSettleOnTheSpawnViewWhileLoading) {
    engine::InputState::SetScreen(1280, 720, 96);
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    scene.CreateObject("World").AddComponent<game::WorldManager>();
    const game::CameraData data = game::LoadCameraData(kShipped);
    engine::GameObject& object = scene.CreateObject("Main Camera");
    // The landscape angle is the camera's own times 0.5625, so this start value of about 78.2
    // becomes 44 on the 16:9 screen.
    auto& lens = object.AddComponentWith<engine::Camera>(
        [](engine::Camera& c) { c.FieldOfView = 44.0f / 0.5625f; });
    WaitingRaft raft;
    const game::GameCameras cameras = game::AddGameCameras(object, data, &raft, nullptr);
    // No frame has run yet, so this is the position given when the cameras are added.
    EXPECT_EQ(object.transform().LocalPosition(), data.Chase.StartTarget);
    EXPECT_EQ(cameras.Controller->ResolutionIndex, 0);
    EXPECT_NEAR(lens.FieldOfView, 44.0f, 1e-3f);

    // The chased point comes down to the spawn height; the offset for a raft at its spawn height
    // lifts the camera above it.
    loop.RunFor(12.0f);
    const game::ChaseCamera& chase = *cameras.Chase;
    // The share of the height range at which the raft spawns. In a range from 0 to 10 a height of
    // 2 would give 0.2, and the offset would be a fifth of the way from the low one to the high
    // one.
    const float spawnT =
        (2.0f - data.Chase.MinHeight) / (data.Chase.MaxHeight - data.Chase.MinHeight);
    const engine::Vector3 spawnOffset =
        engine::Vector3::Lerp(data.Chase.MinHeightOffset, data.Chase.MaxHeightOffset, spawnT);
    // The chase stops once it is near enough, so the height is only as exact as ChaseLimit.
    EXPECT_NEAR(chase.position.y, data.Chase.SpawnTarget.y, data.Chase.ChaseLimit);
    EXPECT_EQ(chase.velocity, 0.0f);
    EXPECT_NEAR(engine::Vector3::Distance(chase.offset, spawnOffset), 0.0f, 1e-4f);
    EXPECT_LT(object.transform().LocalPosition().y, data.Chase.StartTarget.y);
}

}  // namespace
