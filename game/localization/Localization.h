// One language's record of every text the player reads, and the language the system asks for.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/FontLibrary.h"
#include "game/framework/Enums.h"

// Every text of a record with the number of placeholders ({0}, {1}) the game fills into it.
#define SWELLBOUND_LOCALIZATION_TEXTS(X) \
    X(LocalizationName, 0)               \
    X(Me, 0)                             \
    X(DefeatPlayer, 0)                   \
    X(NewTopScore, 0)                    \
    X(TapTutorial, 0)                    \
    X(SlideDownTutorial, 0)              \
    X(JumpTutorial, 0)                   \
    X(GlideTutorial, 0)                  \
    X(GlideDiveTutorial, 0)              \
    X(DiveRiseTutorial, 0)               \
    X(CollectBirdsTip, 0)                \
    X(CollectFishTip, 0)                 \
    X(SpeedTip, 0)                       \
    X(DiveTip, 0)                        \
    X(WhaleTip, 0)                       \
    X(SharkTip, 0)                       \
    X(DrownTip, 0)                       \
    X(BombTip, 0)                        \
    X(IcebergTip, 0)                     \
    X(PentapusTip, 0)                    \
    X(StingrayTip, 0)                    \
    X(EagleTip, 0)                       \
    X(Dive, 0)                           \
    X(Glide, 0)                          \
    X(Jump, 0)                           \
    X(GlideToWaveFront, 0)               \
    X(GlideToWaveTop, 0)                 \
    X(DropOnWave, 0)                     \
    X(DiveToWave, 0)                     \
    X(DiveUnder, 0)                      \
    X(GlideOver, 0)                      \
    X(CloseCall, 0)                      \
    X(ChainFormat, 2)                    \
    X(LevelFormat, 1)                    \
    X(LevelUp, 0)                        \
    X(Checkpoint, 0)                     \
    X(Discovered, 0)                     \
    X(Metre, 0)                          \
    X(Bird, 0)                           \
    X(Eagle, 0)                          \
    X(Fish, 0)                           \
    X(Bomb, 0)                           \
    X(Shark, 0)                          \
    X(Iceberg, 0)                        \
    X(Pentapus, 0)                       \
    X(Stingray, 0)                       \
    X(Wave, 0)                           \
    X(Whale, 0)                          \
    X(SingleRunQuest, 1)                 \
    X(CollectQuest, 2)                   \
    X(SailQuest, 1)                      \
    X(JumpQuest, 2)                      \
    X(GlideQuest, 1)                     \
    X(GlideTotalQuest, 1)                \
    X(DiveQuest, 1)                      \
    X(DiveTotalQuest, 1)                 \
    X(DiveWaveQuest, 2)                  \
    X(DiveWaveChainQuest, 2)             \
    X(AerialWaveQuest, 2)                \
    X(DiveCatchWaveQuest, 2)             \
    X(WaveDropQuest, 2)                  \
    X(GlideOverQuest, 2)                 \
    X(DiveUnderQuest, 2)                 \
    X(DivePastQuest, 2)                  \
    X(AvoidWhaleQuest, 2)                \
    X(SpiritScoreTotalQuest, 1)          \
    X(SpiritScoreChainQuest, 1)          \
    X(SpiritChainCountQuest, 1)          \
    X(GlideMastery, 0)                   \
    X(DiveMastery, 0)                    \
    X(On, 0)                             \
    X(Off, 0)                            \
    X(Start, 0)                          \
    X(Options, 0)                        \
    X(Music, 0)                          \
    X(Sound, 0)                          \
    X(Language, 0)                       \
    X(Save, 0)                           \
    X(Privacy, 0)                        \
    X(Analytics, 0)                      \
    X(Paused, 0)                         \
    X(DistanceSailed, 0)                 \
    X(StylePoints, 0)                    \
    X(BirdsCollected, 0)                 \
    X(FishCollected, 0)                  \
    X(Score, 0)                          \
    X(Retry, 0)                          \
    X(Continue, 0)                       \
    X(GameOver, 0)                       \
    X(ReviewPrompt, 0)                   \
    X(Accept, 0)                         \
    X(Decline, 0)

namespace game {

struct Localization {
#define SWELLBOUND_LOCALIZATION_MEMBER(name, placeholders) std::string name;
    Enums::Languages LocalizationId = Enums::Languages::English;
    SWELLBOUND_LOCALIZATION_TEXTS(SWELLBOUND_LOCALIZATION_MEMBER)
#undef SWELLBOUND_LOCALIZATION_MEMBER

    // One text of the record: its name in the data file, where it is kept and how many
    // placeholders are filled into it (each of {0} .. {count - 1} must appear, no other).
    struct TextField {
        const char* Name;
        std::string Localization::*Member;
        int Placeholders;
    };
#define SWELLBOUND_LOCALIZATION_FIELD(name, placeholders) \
    TextField{#name, &Localization::name, placeholders},
    static constexpr std::array Texts = {
        SWELLBOUND_LOCALIZATION_TEXTS(SWELLBOUND_LOCALIZATION_FIELD)};
#undef SWELLBOUND_LOCALIZATION_FIELD

    // Every Languages value, in the order they are declared.
    static const std::array<Enums::Languages, 11>& AllLanguages();

    // The language for the system's locale (LC_ALL, LC_MESSAGES, then LANG).
    static Enums::Languages DefaultLanguage();
    // The language for a locale name such as "de_AT.UTF-8", "zh_TW" or "pt"; English for "C",
    // "POSIX", an empty name and any language without a record.
    static Enums::Languages LanguageForLocale(std::string_view locale);
};

// The regional glyph forms Han characters take in a language's texts (Auto outside Chinese,
// Japanese and Korean).
engine::HanRegion HanRegionFor(Enums::Languages language);

}  // namespace game
