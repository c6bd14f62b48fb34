#include "engine/input/KeyNames.h"

#include <SDL.h>

namespace engine {

bool KeyNames::Known(const char* name) {
    if (!name || !*name) return false;
    // SDL takes any single character for a key of that character; no key types a control byte.
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) return false;
    // SDL's key tables are static: no subsystem has to be started to ask them.
    return SDL_GetKeyFromName(name) != SDLK_UNKNOWN;
}

}  // namespace engine
