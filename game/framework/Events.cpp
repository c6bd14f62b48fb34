/*
 * Builds a table of ids and names from the catalogue, rejects repeated ids at compile time and
 * finds names by linear search.
 */
#include "game/framework/Events.h"

namespace game::Events {

namespace {
struct Entry {
    int id;
    const char* name;
};
// X(Game, Start, 11002) becomes {11002, "Game.Start"}, as adjacent string literals join.
#define SWELLBOUND_EVENT_ENTRY(group, name, id) {id, #group "." #name},
constexpr Entry kCatalogue[] = {SWELLBOUND_EVENTS(SWELLBOUND_EVENT_ENTRY)};
#undef SWELLBOUND_EVENT_ENTRY

constexpr bool IdsAreUnique() {
    for (const Entry& a : kCatalogue)
        for (const Entry& b : kCatalogue)
            if (&a != &b && a.id == b.id) return false;
    return true;
}
static_assert(IdsAreUnique(), "two events share an id");
}  // namespace

const char* Name(int id) {
    for (const Entry& e : kCatalogue)
        if (e.id == id) return e.name;
    return nullptr;
}

}  // namespace game::Events
