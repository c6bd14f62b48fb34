// The key-value settings store: typed int, float and string slots per key, kept in an SQLite file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    // Opens the store file, creating its folders and the file as needed. Never fails: a damaged
    // file, or an SQLite file of another program (one without our table), is moved aside to
    // "<name>.corrupt-<timestamp>" and the store starts on defaults; a file that cannot be opened
    // or written (read-only, in use by another running copy) leaves the store working in memory.
    // Either case is logged as one warning line, also kept in OpenMessage().
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path);
    // A store that lives in memory only (tests, and the fallback above).
    static std::unique_ptr<SettingsStore> InMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads see values set since the last flush. A slot never written reads as the default.
    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // Writes wait in memory until Flush; each touches only its own slot of the key.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes every waiting value in one transaction: after a crash at any moment the file holds
    // either all of them or none. On failure the values stay waiting (a later flush retries),
    // one line is logged and false is returned. A store in memory always succeeds.
    bool Flush();

    // True when values reach a file; false for an in-memory store (including the fallback).
    bool IsPersistent() const { return _db != nullptr; }
    // The one line that Open reported, or empty when the store opened cleanly.
    const std::string& OpenMessage() const { return _openMessage; }
    // The file the store was opened on (empty for InMemory()).
    const std::filesystem::path& Path() const { return _path; }

private:
    struct Slots {
        std::optional<int> Int;
        std::optional<float> Float;
        std::optional<std::string> String;
    };
    using SlotMap = std::map<std::string, Slots, std::less<>>;

    using AttachResult = SqliteFile::AttachResult;

    // Spare entries for settings written during play (a milestone's checkpoint, a hazard's first
    // warnings), so that a save once warm makes no allocation even into a fresh store, where
    // every value the game has read is new: how many, and the key length each has room for. A
    // save holds an entry for every cached key while each new key keeps the one it was stored
    // with, so this is room for twice the keys the game keeps, with some to spare.
    static constexpr std::size_t kSpareEntries = 96;
    static constexpr std::size_t kSpareKeyLength = 48;

    SettingsStore();
    AttachResult Attach(const std::filesystem::path& path, std::string& problem);
    bool LoadAll(std::string& problem);
    void LoadReadOnly(const std::filesystem::path& path);
    void Detach();
    Slots& PendingSlots(std::string_view key);
    const Slots* Find(const SlotMap& map, std::string_view key) const;
    bool WritePending(std::string& problem);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _setInt = nullptr;
    sqlite3_stmt* _setFloat = nullptr;
    sqlite3_stmt* _setString = nullptr;
    // What the file holds (loaded at open, updated by each successful flush) and what waits.
    SlotMap _stored;
    SlotMap _pending;
    // Entries emptied by a flush, kept for the next writes.
    std::vector<SlotMap::node_type> _spare;
    std::filesystem::path _path;
    std::string _openMessage;
};

}  // namespace engine
