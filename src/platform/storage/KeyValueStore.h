#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orrin::platform {

class Player;

// Strings and 32-bit integers by key, kept across runs in one small JSON file. A key holds one
// kind at a time: writing a string over an integer replaces it, and reading the other kind
// gives the empty value (GetInt of a string key is 0, GetString of an integer key is "").
//
// The file is read on first use. A missing file is an empty store; a file that cannot be read
// or parsed is an empty store too, reported once, and the next change replaces it.
//
// Every change rewrites the whole file at once, atomically, on the calling (main) thread: the
// file holds a handful of flags and counters, so the write costs less than handing it to the
// worker would, and a read right after a write sees the new value without waiting. When a
// save fails (say the directory is gone), the change stays in memory for the rest of this run,
// one error line says so, and the next successful save writes it along with everything else.
//
// Main thread only: there is no lock.
class KeyValueStore {
public:
    using ErrorLog = std::function<void(std::string_view line)>;

    static constexpr std::string_view kFileName = "orrin_prefs.json";

    // `file` empty: a store that lives in memory only; each save fails with an error line.
    KeyValueStore(std::filesystem::path file, ErrorLog errorLog);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store in this engine's data directory, made on first use and kept with the engine.
    static KeyValueStore& Of(Player& player);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    int32_t GetInt(std::string_view key) const;

    // Each returns whether the change reached the file. Keys and strings must be UTF-8: any
    // other text is refused with an error line and changes nothing, since it would make the
    // file unreadable for every later run.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int32_t>;
    using Values = std::map<std::string, Value, std::less<>>;

    void EnsureLoaded() const;
    bool Load(std::string_view text, Values& into, std::string& error) const;
    bool Set(std::string_view key, Value value);
    bool Save();

    std::filesystem::path file_;
    ErrorLog errorLog_;
    mutable Values values_;
    mutable bool loaded_ = false;
};

}  // namespace orrin::platform
