/*
 * Holds the pointer to the games service in use, without owning it; null until set.
 */
#include "engine/services/GamesService.h"

namespace engine {

namespace {
GamesService* current = nullptr;
}

GamesService* GamesService::Current() {
    return current;
}

void GamesService::SetCurrent(GamesService* service) {
    current = service;
}

}  // namespace engine
