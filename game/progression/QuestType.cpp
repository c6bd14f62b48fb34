#include "game/progression/QuestType.h"

namespace game {

const char* Name(QuestType type) {
    static const char* const kNames[] = {
        "SailDistance",     "GlideDistance", "DiveDistance",     "FishCollected",
        "BirdsCollected",   "WavesJumped",   "AerialWaveCatch",  "AerialWaveDrop",
        "DiveWaveCatch",    "GlideOver",     "DiveUnder",        "OverBomb",
        "UnderBomb",        "OverShark",     "UnderShark",       "UnderPentapus",
        "OverIceberg",      "AvoidWhale",    "SpiritScoreTotal", "SpiritScoreChain",
        "SpiritChainCount", "AvoidStingray", "AvoidEagle",       "GlideMastery",
        "DiveMastery",      "UnderIceberg"};
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "Unknown";
}

}  // namespace game
