/*
 * Builds the full game scene from the shipped data and checks how themes behave in it. The first
 * test forces each theme in turn through EditorTheme, looks at materials, sky and weather, and
 * then counts allocations over steady play and a theme change. The second builds several scenes in
 * a row and expects the theme of the first one each time. The static ThemeManager::InitialTheme
 * carries over from scene to scene, so the fixture clears it before and after a test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "game/audio/GameAudio.h"
#include "game/framework/CachedPrefs.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/themes/ThemeManager.h"
#include "game/themes/Themeable.h"
#include "game/weather/Lightning.h"
#include "game/weather/WeatherParticles.h"
#include "game/world/WorldManager.h"

namespace {

// False for a null emitter too, as dynamic_cast on a null pointer gives null, and for an emitter
// that is not a WeatherParticles.
bool Playing(const game::IWeatherEmitter* e) {
    auto* w = dynamic_cast<const game::WeatherParticles*>(e);
    return w && w->Particles && w->Particles->IsPlaying();
}

class ThemeScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputState::Reset();
        engine::InputState::SetScreen(1280, 720, 96);
        game::ThemeManager::InitialTheme = nullptr;
    }
    void TearDown() override { game::ThemeManager::InitialTheme = nullptr; }

    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(1280, 720);
};

// The game scene opened on each theme: every themed object draws with the theme's shared
// materials, every key of the theme has objects to colour, the theme's weather runs, and a frame
// allocates nothing once warm, a theme change included.
TEST_F(ThemeScene, EveryThemeDressesTheWholeSceneAndRunsItsWeatherWithoutAllocating) {
    // Equal limits fix the wait at 2.5 s, less than the 4 s in which bolts are counted below.
    data.Weather.Lightning.MinStrikeInterval = data.Weather.Lightning.MaxStrikeInterval = 2.5f;
    data.Themes.UseEditorThemeAsInitialTheme = true;
    // The change fits in the quiet stretch before the unguided raft's first defeat.
    data.Themes.ShiftDuration = 2.5f;
    ASSERT_GE(data.Themes.Themes.size(), 6u);
    std::set<std::string> skies;
    for (const game::ThemeRecord& theme : data.Themes.Themes) {
        SCOPED_TRACE(theme.Name);
        engine::Random::Seed(11);
        game::CachedPrefs::SetStore(nullptr);
        data.Themes.EditorTheme = theme.Name;
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        loop.AddHooks(*renderer);
        game::BuildGameScene(scene, data);
        game::ThemeManager* themes = game::ThemeManager::Instance;
        ASSERT_NE(themes, nullptr);
        ASSERT_EQ(themes->CurrentTheme()->Name, theme.Name);

        std::set<std::string> keys;
        for (const auto& object : scene.Objects()) {
            const game::Themeable* t = object->GetComponent<game::Themeable>();
            if (!t) continue;
            SCOPED_TRACE(object->Name());
            EXPECT_TRUE(t->Themed()) << t->ThemeKey;
            keys.insert(t->ThemeKey);
            if (const engine::Renderable* r = object->GetComponent<engine::Renderable>()) {
                EXPECT_EQ(r->SharedMaterial(), t->Material());
            }
        }
        // The other direction: the loop above checks that objects find their key, this one that no
        // key of the theme is left without an object.
        for (const game::ThemeMappingRecord& m : theme.Materials)
            EXPECT_TRUE(keys.count(m.Key)) << "nothing in the scene takes " << m.Key;
        skies.insert(std::to_string(engine::RenderSettings::SkyTopColor.r) + " " +
                     std::to_string(engine::RenderSettings::SkyTopColor.b));

        const game::WorldManager* world = game::WorldManager::Instance;
        EXPECT_EQ(Playing(world->RainParticles), theme.Rain);
        EXPECT_EQ(Playing(world->SnowParticles), theme.Snow);
        EXPECT_EQ(Playing(world->StarParticles), theme.Stars);
        auto* storm = static_cast<game::Lightning*>(world->Lightning);

        // Warm-up: what is allocated in the first 12 s, and while the clips load, stays out of the
        // count.
        loop.RunFor(12.0f);
        game::GameAudio::WaitForClips();
        int bolts = 0;
        long long before = AllocCounter::Count();
        for (int frame = 0; frame < 240; ++frame) {
            bool shown = !storm->Arcs.empty();
            loop.RunFrame(1.0f / 60.0f);
            // Counts the frames in which arcs appear after none were shown, so a bolt that lasts
            // several frames counts once.
            if (!shown && !storm->Arcs.empty()) ++bolts;
        }
        EXPECT_EQ(bolts > 0, theme.Lightning);
        EXPECT_EQ(storm->StrikeRunning(), theme.Lightning);
        themes->NextTheme();
        // 2.5 s of shift and half a second more, so the change has ended before the count is
        // compared.
        loop.RunFor(data.Themes.ShiftDuration + 0.5f);
        EXPECT_EQ(AllocCounter::Count(), before);
        EXPECT_FALSE(themes->Shifting());
    }
    // Each theme has a sky of its own.
    EXPECT_EQ(skies.size(), data.Themes.Themes.size());
}

TEST_F(ThemeScene, ARebuiltSceneStartsWithTheThemeTheGameStartedWith) {
    std::string first;
    // The scene is torn down at the end of each pass while InitialTheme stays set, so another seed
    // must not lead to another theme.
    for (std::uint64_t seed : {3u, 4u, 5u, 6u}) {
        engine::Random::Seed(seed);
        game::CachedPrefs::SetStore(nullptr);
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        game::BuildGameScene(scene, data);
        loop.RunFor(0.5f);
        const std::string name = game::ThemeManager::Instance->CurrentTheme()->Name;
        if (first.empty()) first = name;
        EXPECT_EQ(name, first) << seed;
    }
}

}  // namespace
