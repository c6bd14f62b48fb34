#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/hazards/PooledHazardData.h"
#include "game/models/SceneryModels.h"
#include "game/player/Moveable.h"
#include "game/scenery/Iceberg.h"
#include "game/scenery/Mountain.h"
#include "game/scenery/Scenery.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using game::Scenery;
using game::Enums::CharacterState;

// The raft as the run controller sees it: only its life state matters here.
class StandInRaft : public game::IRunCharacter {
public:
    CharacterState State = CharacterState::Alive;
    void OnRespawn() override {}
    CharacterState RunCharacterState() const override { return State; }
    float RunCharacterHeight() const override { return 0.0f; }
    engine::Vector3 RunCharacterPosition() const override { return {}; }
};

class SceneryTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        data = game::LoadSceneryData(SWELLBOUND_DATA_DIR);
        // The overrides must come before RegisterPrototypes, which is handed this data. Each axis
        // has its own range (x 2 to 5, y 3 to 6, z 4 to 7), so a mix-up of axes can show.
        data.Mountain.MinScale = {2, 3, 4};
        data.Mountain.MaxScale = {5, 6, 7};
        data.Iceberg.SinkVelocity = {0.0f, -1.5f, 0.5f};
        Scenery::RegisterPrototypes(data);
        GameContextFixture::SetUp();
        // At 0.05 seconds a step, 20 fixed steps make one second, which the sinking figures rely
        // on.
        engine::Time::SetFixedDeltaTime(0.05f);
        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [&](game::WorldManager& w) { w.Character = &raft; });
        loop.RunFrame(0.05f);
    }
    // Looks up a pooled object by its key and returns the component of type T. The tests do not
    // give objects back, so repeated calls yield further ones.
    template <class T>
    T* Take(std::string_view key) {
        return game::ComponentManager::Instance->GetPooledComponent<T>(
            game::PoolableKeyFactory::Get(key));
    }

    game::SceneryData data;
    StandInRaft raft;
    game::WorldManager* world = nullptr;
};

TEST_F(SceneryTest, IcebergsSinkOnlyOnceTheRaftIsDefeated) {
    game::Iceberg* berg = Take<game::Iceberg>(Scenery::IcebergKey);
    EXPECT_EQ(berg->gameObject().GetComponent<game::Collidable>()->CollidableType,
              game::Enums::CollidableType::Iceberg);
    struct Case {
        CharacterState state;
        bool sinks;
    };
    // Each state but Alive starts the sinking, Vulnerable included.
    for (Case c : {Case{CharacterState::Alive, false}, Case{CharacterState::Crashed, true},
                   Case{CharacterState::Drowned, true}, Case{CharacterState::Vulnerable, true}}) {
        raft.State = c.state;
        // One iceberg serves all cases, so it goes back to the same start each time. After a
        // second at (0, -1.5, 0.5) a sinking one is at y = 2 - 1.5 = 0.5 and z = -60 + 0.5 =
        // -59.5.
        berg->transform().SetLocalPosition({10, 2, -60});
        loop.RunFor(1.0f, 20);  // one second of fixed steps
        const Vector3 p = berg->transform().LocalPosition();
        // Sinking is its own motion; the world's scroll moves x alike in every case.
        EXPECT_NEAR(p.y, c.sinks ? 0.5f : 2.0f, 1e-3f) << game::Enums::Name(c.state);
        EXPECT_NEAR(p.z, c.sinks ? -59.5f : -60.0f, 1e-3f) << game::Enums::Name(c.state);
    }
}

TEST_F(SceneryTest, AMountainTakesASizeHeadingAndShapeAndIsTracked) {
    std::set<const engine::Mesh*> shapes;
    for (int i = 0; i < 24; ++i) {
        game::Mountain* m = Take<game::Mountain>(Scenery::MountainKey);
        // A fatal check, because the renderer is dereferenced further down the loop.
        ASSERT_NE(m->Renderer, nullptr);
        ASSERT_NE(m->gameObject().GetComponent<game::Moveable>(), nullptr)
            << "the spawner sets its row's share of the world speed";
        const Vector3 s = m->transform().LocalScale();
        EXPECT_TRUE(s.x >= 2 && s.x <= 5 && s.y >= 3 && s.y <= 6 && s.z >= 4 && s.z <= 7)
            << s.x << " " << s.y << " " << s.z;
        // A heading only: it stays upright.
        const Vector3 up = m->transform().LocalRotation() * Vector3::Up();
        // Turning the up vector leaves its y at 1 only if the rotation is about the vertical axis;
        // a tilt would lower it.
        EXPECT_NEAR(up.y, 1.0f, 1e-5f);
        // A mountain is added to the end of the world's list as it is taken, so the newest is last
        // and 24 takes leave 24 entries.
        EXPECT_EQ(world->TrackedObjects.back(), m);
        shapes.insert(m->Renderer->GetMesh());
    }
    EXPECT_EQ(world->TrackedObjects.size(), 24u);
    EXPECT_GT(shapes.size(), 1u) << "a row mixes its shapes";
}

TEST_F(SceneryTest, TheBackRowIsBiggerAndHazier) {
    // Loaded afresh, because the fixture's own copy has its mountain scales overwritten.
    game::SceneryData shipped = game::LoadSceneryData(SWELLBOUND_DATA_DIR);
    EXPECT_GT(shipped.BackMountain.MinScale.y, shipped.Mountain.MinScale.y);
    EXPECT_GT(shipped.BackMountain.Haze, shipped.Mountain.Haze);
    // Haze pulls every colour towards the haze colour.
    const engine::Color haze = engine::Color::Hex(0x9DBCD6);
    // The same shape is built with haze 0 and haze 0.5, so colours at the same index belong
    // together. The size check must pass before the loop may index both.
    auto mesh = game::SceneryModels::Mountain(0, 0.0f, haze);
    auto far = game::SceneryModels::Mountain(0, 0.5f, haze);
    ASSERT_EQ(mesh->Colors().size(), far->Colors().size());
    // A stride of 97 samples the colours rather than comparing each one. The small tolerance
    // allows for a colour that already sits at the haze colour.
    for (std::size_t i = 0; i < mesh->Colors().size(); i += 97) {
        EXPECT_LE(std::abs(far->Colors()[i].b - haze.b),
                  std::abs(mesh->Colors()[i].b - haze.b) + 1e-5f);
        EXPECT_LE(std::abs(far->Colors()[i].r - haze.r),
                  std::abs(mesh->Colors()[i].r - haze.r) + 1e-5f);
    }
}

TEST(SceneryModels, IcebergsFitTheUnitBoxTheSpawnerScales) {
    for (int shape = 0; shape < game::SceneryModels::IcebergShapes; ++shape) {
        auto mesh = game::SceneryModels::Iceberg(shape);
        const Vector3 lo = mesh->bounds().Min(), hi = mesh->bounds().Max();
        // The unit box is centred on the origin, so each axis runs from -0.5 to 0.5, with 1e-5 for
        // rounding.
        for (float v : {lo.x, lo.y, lo.z}) EXPECT_GE(v, -0.5f - 1e-5f) << shape;
        for (float v : {hi.x, hi.y, hi.z}) EXPECT_LE(v, 0.5f + 1e-5f) << shape;
        // Most of the box: the collider is sized to it.
        EXPECT_GT(hi.y - lo.y, 0.85f) << shape;
        EXPECT_GT(hi.x - lo.x, 0.8f) << shape;
    }
}

// Writes the shipped files with one change into a folder of their own and reads them.
std::string LoadError(const char* file, const std::string& from, const std::string& to) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Calls within one process share the name, so the folder is removed at the end of each.
    const fs::path dir = fs::temp_directory_path() / ("rays-data-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"Mantaray.json", "Pentapus.json", "Scenery.json"}) {
        std::ifstream in(fs::path(SWELLBOUND_DATA_DIR) / name);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (std::string(name) == file) {
            const auto at = text.find(from);
            // The search text must match the shipped file character for character. If that file is
            // edited or reformatted, this reports the stale text instead of letting the case test
            // an unchanged file.
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the loaders read it.
        std::ofstream(dir / name) << text;
    }
    std::string error;
    try {
        game::LoadPooledHazardData(dir);
        game::LoadSceneryData(dir);
    } catch (const engine::DataError& e) {
        error = e.what();
    }
    fs::remove_all(dir);
    return error;
}

TEST(SceneryAndHazardData, BadValuesAreNamed) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each row breaks one thing: a zero speed, a renamed animator trigger, a parameter changed to
    // another name, a shape index of 9, and a MaxScale whose y of 1.0 falls below MinScale.
    const Case cases[] = {
        {"Mantaray.json", "\"SwimSpeed\": 14.0", "\"SwimSpeed\": 0",
         "data/Mantaray.json: Mantaray: SwimSpeed"},
        {"Mantaray.json", "{\"Name\": \"Attack\", \"Type\": \"Trigger\"}",
         "{\"Name\": \"Strike\", \"Type\": \"Trigger\"}", "data/Mantaray.json: Mantaray: Animator"},
        {"Pentapus.json", "\"Parameter\": \"Attack\"", "\"Parameter\": \"Hit\"",
         "data/Pentapus.json"},
        {"Scenery.json", "\"Shapes\": [0, 1, 2, 3]", "\"Shapes\": [0, 9]",
         "data/Scenery.json: Scenery: Mountain.Shapes"},
        {"Scenery.json", "\"MaxScale\": [5.5, 5.5, 5.5]", "\"MaxScale\": [5.5, 1.0, 5.5]",
         "data/Scenery.json: Scenery: Mountain.MaxScale: must not be below MinScale"},
    };
    // An empty search text is found at position 0 and replaced by nothing, so the files are copied
    // unchanged. This shows that the errors below come from the edits.
    EXPECT_EQ(LoadError("Scenery.json", "", ""), "") << "the shipped files load";
    for (const Case& c : cases) {
        const std::string error = LoadError(c.file, c.from, c.to);
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // must begin with the expected file and field and may go on after them.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.from << " gave: " << error;
    }
}

}  // namespace
