#include "engine/input/KeyNames.h"

#include <SDL.h>

namespace engine {

bool KeyNames::Known(const char* name) {
    // SDL's key tables are static: no subsystem has to be started to ask them.
    return name && *name && SDL_GetKeyFromName(name) != SDLK_UNKNOWN;
}

}  // namespace engine
