// What a quest counts; stored as a 32-bit integer, so the values are part of the saved format.
#pragma once

#include "engine/core/EnumTable.h"

// Each entry pairs a name with its number, and the macro passed as X decides what the pairs
// become. Because saves hold the numbers, a new type takes the next free one, 26, and existing
// numbers are neither changed nor reused.
#define SWELLBOUND_QUEST_TYPE(X) \
    X(SailDistance, 0)           \
    X(GlideDistance, 1)          \
    X(DiveDistance, 2)           \
    X(FishCollected, 3)          \
    X(BirdsCollected, 4)         \
    X(WavesJumped, 5)            \
    X(AerialWaveCatch, 6)        \
    X(AerialWaveDrop, 7)         \
    X(DiveWaveCatch, 8)          \
    X(GlideOver, 9)              \
    X(DiveUnder, 10)             \
    X(OverBomb, 11)              \
    X(UnderBomb, 12)             \
    X(OverShark, 13)             \
    X(UnderShark, 14)            \
    X(UnderPentapus, 15)         \
    X(OverIceberg, 16)           \
    X(AvoidWhale, 17)            \
    X(SpiritScoreTotal, 18)      \
    X(SpiritScoreChain, 19)      \
    X(SpiritChainCount, 20)      \
    X(AvoidStingray, 21)         \
    X(AvoidEagle, 22)            \
    X(GlideMastery, 23)          \
    X(DiveMastery, 24)           \
    X(UnderIceberg, 25)

namespace game {

// Declares the enum from the list above, so a type is added there and not here.
SWELLBOUND_ENUM(QuestType, SWELLBOUND_QUEST_TYPE)

}  // namespace game
