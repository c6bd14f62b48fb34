// What a quest counts; stored as a 32-bit integer, so the values are part of the saved format.
#pragma once

namespace game {

enum class QuestType : int {
    SailDistance = 0,
    GlideDistance = 1,
    DiveDistance = 2,
    FishCollected = 3,
    BirdsCollected = 4,
    WavesJumped = 5,
    AerialWaveCatch = 6,
    AerialWaveDrop = 7,
    DiveWaveCatch = 8,
    GlideOver = 9,
    DiveUnder = 10,
    OverBomb = 11,
    UnderBomb = 12,
    OverShark = 13,
    UnderShark = 14,
    UnderPentapus = 15,
    OverIceberg = 16,
    AvoidWhale = 17,
    SpiritScoreTotal = 18,
    SpiritScoreChain = 19,
    SpiritChainCount = 20,
    AvoidStingray = 21,
    AvoidEagle = 22,
    GlideMastery = 23,
    DiveMastery = 24,
    UnderIceberg = 25,
};

const char* Name(QuestType type);

}  // namespace game
