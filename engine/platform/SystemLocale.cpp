#include "engine/platform/SystemLocale.h"

#include <cstdlib>

namespace engine {

std::string SystemLocale() {
    // The order the C library itself uses to pick the messages locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace engine
