/*
 * Fixes the version number at compile time, so a malformed version string stops the build, not the
 * game.
 */
#include "game/framework/RateVersion.h"

namespace game::Constants::Social {

namespace {
constexpr int BuildRateVersion = ParseRateVersion(SWELLBOUND_VERSION);
// Catches the -1 for bad text and also a version such as "0.0", which parses to 0.
static_assert(BuildRateVersion > 0, "the app version must be digits and dots");
}  // namespace

int RateVersion() {
    return BuildRateVersion;
}

}  // namespace game::Constants::Social
