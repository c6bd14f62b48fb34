/*
 * Keeps the named builders in one list for the whole process, searched from the front. Lookup uses
 * the name alone, so a name is unique across all folders.
 */
#include "engine/core/Templates.h"

#include <memory>

namespace engine {

namespace {
struct Entry {
    std::string folder;
    std::string name;
    Templates::Builder builder;
};
// Created on first use, so registering during static initialization works. Entries are held by
// pointer, so a Builder address from Find survives growth of the list, until Clear.
std::vector<std::unique_ptr<Entry>>& Registry() {
    static std::vector<std::unique_ptr<Entry>> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string_view folder, std::string_view name, Builder builder) {
    for (auto& e : Registry())
        if (e->name == name) {
            // Replacing keeps the entry's place in the order, and pointers from Find now lead to
            // the new builder.
            e->folder = std::string(folder);
            e->builder = std::move(builder);
            return;
        }
    Registry().push_back(
        std::make_unique<Entry>(Entry{std::string(folder), std::string(name), std::move(builder)}));
}

const Templates::Builder* Templates::Find(std::string_view name) {
    for (auto& e : Registry())
        if (e->name == name) return &e->builder;
    return nullptr;
}

std::vector<std::string> Templates::Names(std::string_view folder) {
    std::vector<std::string> names;
    for (auto& e : Registry())
        if (e->folder == folder) names.push_back(e->name);
    return names;
}

void Templates::Clear() {
    Registry().clear();
}

}  // namespace engine
