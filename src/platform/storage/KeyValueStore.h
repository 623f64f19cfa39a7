#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/Task.h"
#include "platform/scene/Object.h"

namespace orrin::platform {

class FileFaults;
class Player;

// Strings and 32-bit integers by key, kept across runs in one small JSON file. A key holds one
// kind at a time: writing a string over an integer replaces it, and reading the other kind
// gives the empty value (GetInt of a string key is 0, GetString of an integer key is "").
//
// The file is read on first use. A missing file is an empty store; a file that cannot be read
// or parsed is an empty store too, reported once, and the next change replaces it.
//
// Reads and changes work on memory, at once. The file is written on the engine's worker thread:
// a save flushes the device, which can take long enough on a phone to stall the frame that
// showed a first-use help. Each save writes the whole store under a temporary name and renames
// it over the file, so a later run reads the old store or the new one, never a part. At most one
// save is in flight; changes made meanwhile wait as one copy of the store, and each newer change
// replaces that copy, so the file ends with the latest values. When the engine ends, the save in
// flight and the waiting copy are both written before the store goes. A failed save (say the
// directory is gone) is one error line on the main thread once the worker reports it; the change
// stays in memory for the rest of this run, and the next successful save writes it along with
// everything else.
//
// Main thread only: the worker gets its own copy of the bytes and touches nothing else.
class KeyValueStore {
public:
    static constexpr std::string_view kFileName = "orrin_prefs.json";

    // `file` empty: a store that lives in memory only; each change says it cannot be saved.
    KeyValueStore(Player& player, std::filesystem::path file);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    // Waits for the save in flight and has the waiting copy written, both on the worker, before
    // it returns.
    ~KeyValueStore();

    // The store in this engine's data directory, made on first use and kept with the engine.
    static KeyValueStore& Of(Player& player);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    int32_t GetInt(std::string_view key) const;

    // Each returns whether the change was taken and is on its way to the file. Keys and strings
    // must be UTF-8: any other text is refused with an error line and changes nothing, since it
    // would make the file unreadable for every later run. Without a file the change holds in
    // memory, and the answer is false with an error line.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int32_t value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    const std::filesystem::path& file() const { return file_; }

private:
    struct SaveOutcome;
    using Value = std::variant<std::string, int32_t>;
    using Values = std::map<std::string, Value, std::less<>>;

    void EnsureLoaded() const;
    bool Load(std::string_view text, Values& into, std::string& error) const;
    bool Set(std::string_view key, Value value);
    bool Save();
    std::string Serialize() const;
    Task WriteWaiting();
    // Runs on the worker: it touches nothing but its arguments.
    static SaveOutcome Write(const std::filesystem::path& file, std::string_view bytes,
                             FileFaults* faults);
    // One error line for a save that failed.
    void Report(const SaveOutcome& outcome);

    Player& player_;
    FileFaults& faults_;
    std::filesystem::path file_;
    mutable Values values_;
    mutable bool loaded_ = false;
    // The store as the next save writes it; empty when nothing waits.
    std::optional<std::string> waiting_;
    bool saving_ = false;
    // What the save on the worker reports once done; empty while none is in flight.
    std::shared_ptr<SaveOutcome> inFlight_;
    // Owns the saving step, so the step ends with the store.
    Object lifetime_;
};

}  // namespace orrin::platform
