/*
 * Checks the milestone course data and the landmark models it names. The shipped files are held to
 * rules that tie the stretches to the world's track range, and spoilt copies of them must give a
 * one-line error naming file, record and field. The landmark meshes are built straight from their
 * keys and measured, and the last test draws the same keys from the component manager's pools.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/DataError.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/milestones/Landmarks.h"
#include "game/milestones/MilestoneData.h"
#include "game/player/Moveable.h"
#include "game/scenes/GameData.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;

TEST(MilestoneData, ShippedCourseHasADistinctLandmarkAtEveryMilestone) {
    game::MilestoneData d = game::LoadMilestoneData(kShipped);
    ASSERT_GE(d.Milestones.size(), 6u);
    EXPECT_FALSE(d.UseTestMilestone);
    EXPECT_GT(d.ApproachMilestoneDistance, 0.0f);
    // The x at which a tracked object has left the course. The loop compares a stretch with the
    // way from the landmark's spawn position to this point: spawned at x 60 with a range of -40, a
    // landmark has 100 to go, so the stretch may be at most 100 long.
    const float minTrackRange = game::LoadGameData(kShipped.string()).WorldManager.MinTrackRange;
    std::set<std::string> keys;
    for (const game::MilestoneAsset& m : d.Milestones) {
        keys.insert(m.LandmarkKey);
        // A continue places the landmark at the stretch's start; were the stretch longer than the
        // landmark's way off the course, the check would place it a second time.
        EXPECT_LE(m.EndDistance - m.StartDistance, m.SpawnPosition.x - minTrackRange) << m.Name;
        // Behind the course, where the raft and the waves never reach it.
        EXPECT_GT(m.SpawnPosition.z, 15.0f) << m.Name;
    }
    // The set drops repeated keys, so equal sizes mean that no two milestones share a landmark.
    EXPECT_EQ(keys.size(), d.Milestones.size());
}

TEST(MilestoneData, BadRecordsAreNamedInOneLine) {
    struct Case {
        const char* kind;
        // The lambdas below capture nothing, so even the generic ones convert to this plain
        // function pointer.
        void (*spoil)(nlohmann::ordered_json&);
        const char* expected;
    } cases[] = {
        {"MilestoneAsset", [](auto& j) { j[1]["LandmarkKey"] = "Castle"; },
         "data/MilestoneAsset.json: MilestoneAsset[1]: LandmarkKey: no landmark is built for "
         "\"Castle\""},
        {"MilestoneAsset", [](auto& j) { j[0]["EndDistance"] = j[0]["StartDistance"]; },
         "data/MilestoneAsset.json: MilestoneAsset[0]: EndDistance: must be above StartDistance"},
        {"MilestoneAsset", [](auto& j) { j[2]["StartDistance"] = 10.0; },
         "data/MilestoneAsset.json: MilestoneAsset[2]: StartDistance: must be above the previous"},
        {"MilestoneAsset", [](auto& j) { j[0]["Name"] = ""; },
         "data/MilestoneAsset.json: MilestoneAsset[0]: Name"},
        {"MilestoneAsset", [](auto& j) { j[3].erase("SpawnPosition"); },
         "data/MilestoneAsset.json: MilestoneAsset[3]: SpawnPosition"},
        {"MilestoneAsset", [](auto& j) { j[0]["DelayDistance"] = -1.0; },
         "data/MilestoneAsset.json: MilestoneAsset[0]: DelayDistance"},
        {"MilestoneManager", [](auto& j) { j["TestMilestone"] = 99; },
         "data/MilestoneManager.json: MilestoneManager: TestMilestone"},
        {"MilestoneManager", [](auto& j) { j["ApproachDistance"] = 1.0; },
         "data/MilestoneManager.json"},
    };
    for (const Case& c : cases) {
        fs::path dir = fs::temp_directory_path() /
                       ("milestone-data-" + std::to_string(::getpid()) + "-" + c.kind);
        // Both files are copied, because the loader reads the two from one directory; the one that
        // kind names is then overwritten with its spoilt form.
        fs::create_directories(dir);
        for (const char* kind : {"MilestoneAsset", "MilestoneManager"})
            fs::copy_file(kShipped / (std::string(kind) + ".json"),
                          dir / (std::string(kind) + ".json"),
                          fs::copy_options::overwrite_existing);
        nlohmann::ordered_json j;
        // The unnamed stream closes with the statement, so the file is no longer open for reading
        // when it is written again below.
        std::ifstream(dir / (std::string(c.kind) + ".json")) >> j;
        c.spoil(j);
        std::ofstream(dir / (std::string(c.kind) + ".json")) << j.dump(2);
        std::string error;
        try {
            game::LoadMilestoneData(dir);
        } catch (const engine::DataError& e) {
            error = e.what();
        }
        // Removed before the checks, so a failed one leaves nothing behind and the next case
        // begins with unspoilt copies.
        fs::remove_all(dir);
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        // If nothing was thrown the text is empty, the result is npos and the case fails.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(Landmarks, EachIsALargeLowPolygonPieceStandingOnTheWater) {
    ASSERT_GE(game::Landmarks::Keys().size(), 6u);
    for (const std::string& key : game::Landmarks::Keys()) {
        auto mesh = game::Landmarks::Build(key);
        ASSERT_TRUE(mesh) << key;
        EXPECT_GT(mesh->TriangleCount(), 100) << key;
        EXPECT_LT(mesh->TriangleCount(), 6000) << key;
        // Brings the bounds in line with the vertices before they are read.
        mesh->RecalculateBounds();
        const auto& b = mesh->bounds();
        // Tall enough to read from the game camera, with its foot at the waterline.
        EXPECT_GT(b.Max().y, 12.0f) << key;
        // The waterline is y = 0. A lowest point of -2 passes, 0.5 would leave the landmark
        // hovering, and -7 would sink it too deep.
        EXPECT_LT(b.Min().y, 0.0f) << key;
        EXPECT_GT(b.Min().y, -6.0f) << key;
    }
    // An unknown key gives null instead of a substitute mesh. The loader refuses the same key in
    // the course data.
    EXPECT_EQ(game::Landmarks::Build("Castle"), nullptr);
}

}  // namespace

namespace {

class LandmarkPoolTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        // The prototypes are registered ahead of the shared SetUp, so they are in place before the
        // component manager is asked for a landmark.
        game::Landmarks::RegisterPrototypes();
        GameContextFixture::SetUp();
    }
};

TEST_F(LandmarkPoolTest, EveryLandmarkComesFromItsPoolAndScrollsWithTheWorld) {
    for (const std::string& key : game::Landmarks::Keys()) {
        auto* landmark = game::ComponentManager::Instance->GetPooledComponent<game::Poolable>(
            game::PoolableKeyFactory::Get(key));
        ASSERT_NE(landmark, nullptr) << key;
        // An object that has been handed out must no longer count as lying in its pool, or it
        // could be given out twice.
        EXPECT_FALSE(landmark->Pooled()) << key;
        // Moveable sits on the landmark's own object, while the renderer may sit on a child, hence
        // the two different lookups.
        EXPECT_NE(landmark->gameObject().GetComponent<game::Moveable>(), nullptr) << key;
        EXPECT_NE(landmark->gameObject().GetComponentInChildren<engine::MeshRenderer>(), nullptr)
            << key;
    }
}

}  // namespace
