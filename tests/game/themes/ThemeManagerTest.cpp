/*
 * Drives a ThemeManager through theme changes and checks what it does to materials, sun and moon,
 * weather and sounds. Make turns short Look records into themes, wires the manager to the
 * fixture's emitters, sources and doubles, and adds it to the scene. Tests then call NextTheme or
 * ApplyTheme, or let time pass by running the frame loop. Objects made by Rock draw with the
 * manager's shared materials, so a blend can be read from either side. ThemeManager::InitialTheme
 * is static and outlives a manager, which is why the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/themes/ThemeManager.h"
#include "game/themes/Themeable.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunLightning.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::ThemeAsset;
using game::ThemeManager;

constexpr float kFrame = 1.0f / 60.0f;

struct StormDouble : game::IRunLightning {
    void SetEnabled(bool enabled) override { on = enabled; }
    bool on = false;
};

// The state is the part tests change: automatic theme changes wait while it is Dead.
struct RaftDouble : game::IRunCharacter {
    void OnRespawn() override {}
    game::Enums::CharacterState RunCharacterState() const override { return state; }
    float RunCharacterHeight() const override { return 0.0f; }
    Vector3 RunCharacterPosition() const override { return {}; }
    game::Enums::CharacterState state = game::Enums::CharacterState::Alive;
};

std::shared_ptr<engine::Material> Lit(const Color& color) {
    auto m = engine::Material::Create(&engine::Shader::Lit());
    m->SetColor("_Color", color);
    return m;
}

// Filled by position in the tests, so the order of the fields matters: {"Storm", {kBlue}, {},
// true, false, false, true} has rain and lightning, but no snow and no stars.
struct Look {
    std::string name;
    std::vector<Color> rock;  // slots of "Rock"; a clear colour leaves the slot empty
    Vector3 sun;
    bool rain = false, snow = false, stars = false, lightning = false;
};

std::shared_ptr<const ThemeAsset> Theme(const Look& look) {
    auto t = std::make_shared<ThemeAsset>();
    t->Name = look.name;
    game::ThemeMaterialMapping rock{"Rock", {}};
    for (const Color& c : look.rock) rock.Materials.push_back(c.a == 0.0f ? nullptr : Lit(c));
    // The sky key has a colour the rock's shader blends and one it does not list.
    auto sky = engine::Material::Create(&engine::Shader::Unlit());
    // The sky takes the first rock colour, so a Look needs at least one; front() on an empty
    // vector is undefined.
    sky->SetColor("_SkyTopColor", look.rock.front());
    sky->SetColor("_Unlisted", look.rock.front());
    t->Materials = {rock, {"Sky", {sky}}};
    t->SunPosition = look.sun;
    // The scale follows sun.x so that it blends too: x = 0 gives 1 and x = 10 gives 2 on each
    // axis.
    t->SunScale = Vector3{1.0f, 1.0f, 1.0f} * (1.0f + look.sun.x / 10.0f);
    t->MoonPosition = -look.sun;
    t->Rain = look.rain;
    t->Snow = look.snow;
    t->Stars = look.stars;
    t->Lightning = look.lightning;
    return t;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kEmpty{0, 0, 0, 0};

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class ThemeManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        ThemeManager::InitialTheme = nullptr;
        engine::InputState::Reset();
        // A clock that has run one frame, so shifts advance by a known step.
        loop.RunFrame(kFrame);
    }
    void TearDown() override { ThemeManager::InitialTheme = nullptr; }

    engine::ParticleSystem& Emitter(const char* name) {
        return scene.CreateObject(name).AddComponent<engine::ParticleSystem>();
    }

    engine::AudioSource& Source(const char* name) {
        auto& s = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        s.SetClip(&clip);
        s.SetLoop(true);
        s.SetVolume(0.0f);
        return s;
    }

    // Each slot starts with a white material of its own, so a test can tell when the manager has
    // put a shared one in its place.
    game::Themeable& Rock(int slots) {
        engine::GameObject& o = scene.CreateObject("Rock");
        auto& r = o.AddComponent<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> own;
        for (int i = 0; i < slots; ++i) own.push_back(Lit(Color::White()));
        r.SetSharedMaterials(own);
        return game::Themeable::Add(o, "Rock");
    }

    // A null initial leaves InitialTheme as it was, so a theme kept from an earlier manager still
    // counts. The search does not stop at a match: of two themes with the same name, the later one
    // ends up in InitialTheme.
    ThemeManager& Make(std::vector<Look> looks, const char* initial = nullptr, float shift = 2.0f) {
        std::vector<std::shared_ptr<const ThemeAsset>> themes;
        for (const Look& l : looks) themes.push_back(Theme(l));
        if (initial)
            for (const auto& t : themes)
                if (t->Name == initial) ThemeManager::InitialTheme = t;
        return scene.CreateObject("ThemeManager")
            .AddComponentWith<ThemeManager>([&](ThemeManager& m) {
                m.Themes = themes;
                m.ShiftDuration = shift;
                m.ThemeChangeInterval = 30.0f;
                // Lists for each shader the properties that may blend. The sky's _Unlisted is
                // absent here, and the first test relies on that.
                m.ShaderProperties = {{"Lit", {"_Color"}}, {"Unlit", {"_SkyTopColor"}}};
                m.Sun = &sun.transform();
                m.Moon = &moon.transform();
                m.RainParticles = &rain;
                m.SnowParticles = &snow;
                m.StarParticles = &stars;
                m.Lightning = &storm;
                m.RainSounds = &rainSound;
                m.ThunderSounds = &thunderSound;
                m.RainVolume = 0.5f;
                m.Character = &raft;
            });
    }

    // Members are initialised in the order they are declared, so clip must stay above the sources,
    // whose Source call takes its address.
    engine::AudioClip clip{"loop", 1, std::vector<float>(4800, 0.1f)};
    engine::GameObject& sun = scene.CreateObject("Sun");
    engine::GameObject& moon = scene.CreateObject("Moon");
    engine::ParticleSystem& rain = Emitter("Rain");
    engine::ParticleSystem& snow = Emitter("Snow");
    engine::ParticleSystem& stars = Emitter("Stars");
    engine::AudioSource& rainSound = Source("RainSound");
    engine::AudioSource& thunderSound = Source("ThunderSound");
    StormDouble storm;
    RaftDouble raft;
};

TEST_F(ThemeManagerTest, AChangeBlendsTheSharedMaterialsInPlaceFromStartToEnd) {
    // Made before the manager: it gets the shared set when the manager arrives.
    game::Themeable& early = Rock(1);
    ThemeManager& m = Make({{"Day", {kRed}, {0, 50, 0}}, {"Night", {kBlue}, {10, -50, 0}}}, "Day");
    engine::Material* shared = early.Renderer->SharedMaterial();
    ASSERT_EQ(shared, m.SharedTheme().GetMaterials("Rock")->Materials[0].get());
    EXPECT_EQ(shared->Name(), "Shared Rock 0");
    ExpectColor(shared->GetColor("_Color"), kRed);
    EXPECT_EQ(sun.transform().LocalPosition(), (Vector3{0, 50, 0}));

    m.ApplyTheme(1);
    // The change is under way at once: the new theme is current and the first step is taken.
    EXPECT_EQ(m.CurrentTheme()->Name, "Night");
    EXPECT_EQ(m.SharedTheme().Name, "Night");
    EXPECT_TRUE(m.Shifting());
    // A frame of 1/60 s in a shift of 2 s is 1/120 of the way, about 0.0083.
    const float t0 = kFrame / 2.0f;
    ExpectColor(shared->GetColor("_Color"), Color::Lerp(kRed, kBlue, t0));

    // ApplyTheme has taken one step already, so this brings the total to 1 s, half of the shift.
    loop.RunFor(1.0f - kFrame);
    ExpectColor(shared->GetColor("_Color"), Color::Lerp(kRed, kBlue, 0.5f), 0.01f);
    // Halfway from 50 to -50 is 0. One frame moves the sun by 100/120, about 0.83, so a tolerance
    // of 1 allows for being one frame off.
    EXPECT_NEAR(sun.transform().LocalPosition().y, 0.0f, 1.0f);
    EXPECT_NEAR(sun.transform().LocalScale().x, 1.5f, 0.02f);
    EXPECT_NEAR(moon.transform().LocalPosition().y, 0.0f, 1.0f);
    // A renderer made during the change shows the blend in progress.
    game::Themeable& late = Rock(1);
    EXPECT_EQ(late.Renderer->SharedMaterial(), shared);

    loop.RunFor(1.1f);
    EXPECT_FALSE(m.Shifting());
    ExpectColor(shared->GetColor("_Color"), kBlue);
    EXPECT_EQ(sun.transform().LocalPosition(), (Vector3{10, -50, 0}));
    EXPECT_EQ(sun.transform().LocalScale(), (Vector3{2, 2, 2}));
    // Still the same shared copy, and the theme's own materials are left as they were.
    EXPECT_EQ(early.Renderer->SharedMaterial(), shared);
    ExpectColor(m.Themes[0]->GetMaterials("Rock")->Materials[0]->GetColor("_Color"), kRed);
    // Only the listed properties of each shader blend.
    const engine::Material& sky = *m.SharedTheme().GetMaterials("Sky")->Materials[0];
    ExpectColor(sky.GetColor("_SkyTopColor"), kBlue);
    ExpectColor(sky.GetColor("_Unlisted"), kRed);
}

TEST_F(ThemeManagerTest, AThemeOfTheSameNameChangesNothing) {
    // InitialTheme holds the blue Day here, since Make keeps the last match, yet red is expected
    // below: the manager has to match by name and take the first Day of its list.
    ThemeManager& m = Make({{"Day", {kRed}, {}}, {"Day", {kBlue}, {}}}, "Day");
    const engine::Material* shared = m.SharedTheme().GetMaterials("Rock")->Materials[0].get();
    m.NextTheme();
    EXPECT_EQ(m.CurrentThemeIndex, 1);
    EXPECT_FALSE(m.Shifting());
    loop.RunFor(3.0f);
    ExpectColor(shared->GetColor("_Color"), kRed);

    // A list of one theme never shifts either.
    ThemeManager& single = Make({{"Only", {kGreen}, {}}});
    single.NextTheme();
    EXPECT_EQ(single.CurrentThemeIndex, 0);
    EXPECT_FALSE(single.Shifting());
}

TEST_F(ThemeManagerTest, EmptySlotsTakeTheNearestEarlierFilledSlot) {
    game::Themeable& rock = Rock(3);
    // With a shift of 0 the change is finished when ApplyTheme returns, so no frame is run before
    // the checks. In A slot 1 is empty and takes red from slot 0; in B slot 2 is empty and takes
    // green from slot 1.
    ThemeManager& m =
        Make({{"A", {kRed, kEmpty, kGreen}, {}}, {"B", {kBlue, kGreen, kEmpty}, {}}}, "A", 0.0f);
    const auto& shared = m.SharedTheme().GetMaterials("Rock")->Materials;
    ASSERT_EQ(shared.size(), 3u);
    EXPECT_EQ(rock.Renderer->SharedMaterials(), shared);
    ExpectColor(shared[1]->GetColor("_Color"), kRed);
    ExpectColor(shared[2]->GetColor("_Color"), kGreen);
    m.ApplyTheme(1);
    ExpectColor(shared[0]->GetColor("_Color"), kBlue);
    ExpectColor(shared[1]->GetColor("_Color"), kGreen);
    ExpectColor(shared[2]->GetColor("_Color"), kGreen);
}

TEST_F(ThemeManagerTest, EachThemeSwitchesItsWeatherAndFadesItsSounds) {
    ThemeManager& m = Make({{"Clear", {kRed}, {}},
                            {"Storm", {kBlue}, {}, true, false, false, true},
                            {"Drizzle", {kGreen}, {}, true},
                            {"Winter", {kRed}, {}, false, true, true}},
                           "Clear", 0.5f);
    EXPECT_FALSE(rain.IsPlaying());
    EXPECT_FALSE(storm.on);
    EXPECT_FALSE(rainSound.IsPlaying());

    m.NextTheme();
    EXPECT_TRUE(rain.IsPlaying());
    EXPECT_TRUE(storm.on);
    EXPECT_FALSE(snow.IsPlaying());
    loop.RunFor(0.25f);
    // The sounds rise by about 1 per second. After 0.25 s rain is at 0.25; after 0.75 s thunder is
    // at 0.75, while rain has stopped at its limit, the RainVolume of 0.5.
    EXPECT_NEAR(rainSound.GetVolume(), 0.25f, 0.02f);
    loop.RunFor(0.5f);
    EXPECT_FLOAT_EQ(rainSound.GetVolume(), 0.5f);
    EXPECT_NEAR(thunderSound.GetVolume(), 0.75f, 0.02f);

    // Rain after rain keeps raining; the storm ends and its thunder fades away.
    m.NextTheme();
    EXPECT_TRUE(rain.IsPlaying());
    EXPECT_FALSE(storm.on);
    // Thunder has to fall from about 0.75 to 0 within this time, and its source must then stop as
    // well. Rain stays at 0.5 because Drizzle rains too.
    loop.RunFor(1.1f);
    EXPECT_FLOAT_EQ(rainSound.GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(thunderSound.GetVolume(), 0.0f);
    EXPECT_FALSE(thunderSound.IsPlaying());

    m.NextTheme();
    EXPECT_FALSE(rain.IsPlaying());
    EXPECT_TRUE(snow.IsPlaying());
    EXPECT_TRUE(stars.IsPlaying());
    loop.RunFor(0.7f);
    EXPECT_FLOAT_EQ(rainSound.GetVolume(), 0.0f);

    // Without weather the manager leaves every effect as it is.
    m.DisableWeather = true;
    // The step wraps from Winter round to Clear, whose weather is all off. Snow would stop here if
    // the weather were still handled.
    m.NextTheme();
    EXPECT_TRUE(snow.IsPlaying());
    EXPECT_FALSE(rain.IsPlaying());
}

TEST_F(ThemeManagerTest, ThemesChangeOnTheirIntervalWhileTheRaftLivesAndOnTheKey) {
    ThemeManager& m = Make({{"A", {kRed}, {}}, {"B", {kBlue}, {}}, {"C", {kGreen}, {}}}, "A");
    raft.state = game::Enums::CharacterState::Dead;
    // Longer than the interval of 30 s. The time counts even while the raft is dead, so a change
    // is due and comes as soon as it lives again.
    loop.RunFor(40.0f);
    EXPECT_EQ(m.CurrentThemeIndex, 0);
    raft.state = game::Enums::CharacterState::Alive;
    loop.RunFor(0.1f);
    EXPECT_EQ(m.CurrentThemeIndex, 1);
    // 29 s and the 0.1 s before stay under the 30 s interval; the 1.2 s that follow go past it.
    loop.RunFor(29.0f);
    EXPECT_EQ(m.CurrentThemeIndex, 1);
    loop.RunFor(1.2f);
    EXPECT_EQ(m.CurrentThemeIndex, 2);

    // BeginFrame opens the input of a new frame, so press and release fall in separate frames. The
    // press wraps the index from 2 to 0, and the release must not move it again.
    engine::InputState::BeginFrame();
    engine::InputState::OnKey("t", true);
    loop.RunFrame(kFrame);
    engine::InputState::BeginFrame();
    engine::InputState::OnKey("t", false);
    loop.RunFrame(kFrame);
    EXPECT_EQ(m.CurrentThemeIndex, 0);
    EXPECT_EQ(m.CurrentTheme()->Name, "A");

    m.DisableTransition = true;
    loop.RunFor(31.0f);
    EXPECT_EQ(m.CurrentThemeIndex, 0);
}

TEST_F(ThemeManagerTest, TheFirstThemeIsDrawnOnceAndKeptForLaterScenes) {
    const std::vector<Look> looks = {{"A", {kRed}, {}}, {"B", {kBlue}, {}}, {"C", {kGreen}, {}}};
    std::string first;
    // A new seed could lead to another draw, but InitialTheme is set once the first manager exists
    // and has to win. Names are compared, not pointers, because Make builds new ThemeAsset objects
    // on each call.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        engine::Random::Seed(seed);
        // Each manager has its own copies of the themes, as a rebuilt scene would.
        ThemeManager& m = Make(looks);
        if (first.empty()) first = m.CurrentTheme()->Name;
        EXPECT_EQ(m.CurrentTheme()->Name, first) << seed;
        EXPECT_EQ(ThemeManager::InitialTheme->Name, first);
    }
    // A designer's choice wins.
    ThemeManager& chosen =
        scene.CreateObject("Chosen").AddComponentWith<ThemeManager>([&](ThemeManager& m) {
            m.Themes = {Theme(looks[0]), Theme(looks[1]), Theme(looks[2])};
            // Picks a theme other than the one drawn first: C if that was B, otherwise B. With the
            // same theme the check below could not tell the two apart.
            m.EditorTheme = m.Themes[first == "B" ? 2 : 1];
            m.UseEditorThemeAsInitialTheme = true;
        });
    EXPECT_NE(chosen.CurrentTheme()->Name, first);
}

}  // namespace
