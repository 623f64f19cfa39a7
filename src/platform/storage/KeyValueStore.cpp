#include "platform/storage/KeyValueStore.h"

#include <simdjson.h>

#include <limits>
#include <memory>
#include <utility>

#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/FileSystem.h"

namespace orrin::platform {

namespace {

// One store per data directory of an engine; an engine has one data directory, so in practice
// one store per engine.
struct KeyValueStores {
    std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> byDataDir;
};

bool IsUtf8(std::string_view text) {
    return simdjson::validate_utf8(text.data(), text.size());
}

}  // namespace

// Filled by the worker and read by the main thread without a lock, which holds because the main
// thread reads it only after Drain or the co_await has returned.
struct KeyValueStore::SaveOutcome {
    bool ok = false;
    std::string error;
};

KeyValueStore::SaveOutcome KeyValueStore::Write(const std::filesystem::path& file,
                                                std::string_view bytes, FileFaults* faults) {
    SaveOutcome outcome;
    outcome.ok = FileSystem::WriteFileAtomically(file, bytes, outcome.error, faults);
    return outcome;
}

KeyValueStore::KeyValueStore(Player& player, std::filesystem::path file)
    : player_(player), faults_(FileFaults::Of(player)), file_(std::move(file)) {}

KeyValueStore::~KeyValueStore() {
    // The engine is ending and runs no more frames, so the saving step will not come back: the
    // save in flight is waited for here, and a waiting copy is written the same way.
    if (inFlight_) {
        player_.workers().Drain();
        Report(*inFlight_);
        inFlight_.reset();
    }
    if (waiting_) {
        auto outcome = std::make_shared<SaveOutcome>();
        player_.workers().Submit([outcome, file = file_, bytes = std::move(*waiting_),
                                  faults = &faults_] { *outcome = Write(file, bytes, faults); });
        waiting_.reset();
        player_.workers().Drain();
        Report(*outcome);
    }
}

KeyValueStore& KeyValueStore::Of(Player& player) {
    // The seam goes after the stores, whose last saves still use it as the engine ends.
    FileFaults::Of(player);
    auto& stores = player.Statics<KeyValueStores>().byDataDir;
    const std::string& dataDir = player.settings().dataDir;
    auto found = stores.find(dataDir);
    if (found == stores.end()) {
        std::filesystem::path file;
        if (!dataDir.empty()) {
            file = std::filesystem::path(dataDir) / kFileName;
        }
        auto store = std::make_unique<KeyValueStore>(player, std::move(file));
        found = stores.emplace(dataDir, std::move(store)).first;
    }
    return *found->second;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

std::string KeyValueStore::GetString(std::string_view key) const {
    EnsureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) {
        return {};
    }
    // get_if gives null when the key holds an integer, so a wrong kind is answered like a missing
    // key.
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}

int32_t KeyValueStore::GetInt(std::string_view key) const {
    EnsureLoaded();
    auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    const auto* number = std::get_if<int32_t>(&found->second);
    return number != nullptr ? *number : 0;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The value is checked before Set loads or changes anything; Set checks the key in the same
    // way.
    if (!IsUtf8(value)) {
        player_.LogError("Stored preferences: a string that is not UTF-8 was not stored.");
        return false;
    }
    return Set(key, Value(std::in_place_type<std::string>, value));
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Set(key, Value(value));
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto found = values_.find(key);
    // A missing key counts as deleted: no save is started, and the answer is true even for a store
    // without a file.
    if (found == values_.end()) {
        return true;
    }
    values_.erase(found);
    return Save();
}

bool KeyValueStore::DeleteAll() {
    // Nothing to read first: whatever the file held, corrupt or not, is replaced.
    loaded_ = true;
    values_.clear();
    return Save();
}

bool KeyValueStore::Set(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        player_.LogError("Stored preferences: a key that is not UTF-8 was not stored.");
        return false;
    }
    EnsureLoaded();
    // The transparent comparator of the map allows a lookup by view, so a key string is allocated
    // only for a new entry. Assigning to an existing entry also switches its kind if needed.
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    return Save();
}

void KeyValueStore::EnsureLoaded() const {
    if (loaded_) {
        return;
    }
    // Set before reading, so a failed read is neither retried nor reported again by later calls.
    loaded_ = true;
    if (file_.empty()) {
        return;
    }
    FileSystem::ReadResult read = FileSystem::ReadFile(file_);
    if (!read.bytes) {
        if (!read.missing) {
            player_.LogError("Stored preferences were not read and start empty: " + read.error);
        }
        return;
    }
    // Load fills a local map, so entries read before a damaged one are dropped and values_ stays
    // empty rather than half filled.
    Values values;
    std::string error;
    if (!Load(*read.bytes, values, error)) {
        player_.LogError("Stored preferences in \"" + file_.string() +
                         "\" are unreadable and start empty: " + error);
        return;
    }
    values_ = std::move(values);
}

bool KeyValueStore::Load(std::string_view text, Values& into, std::string& error) const {
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    // Malformed JSON and a root that is not an object both end here, because the error carries
    // through the chained calls. The views below point into memory owned by `parser`, so keys and
    // strings are copied into the map before it goes.
    if (auto code = parser.parse(text.data(), text.size()).get_object().get(root)) {
        error = simdjson::error_message(code);
        return false;
    }
    for (auto [key, value] : root) {
        int64_t number = 0;
        std::string_view string;
        if (value.get_string().get(string) == simdjson::SUCCESS) {
            // If a key occurs twice in the file, the later value wins.
            into.insert_or_assign(std::string(key), Value(std::in_place_type<std::string>, string));
        } else if (value.get_int64().get(number) == simdjson::SUCCESS &&
                   number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            into.insert_or_assign(std::string(key), Value(static_cast<int32_t>(number)));
        } else {
            // Only this store writes the file, and it writes nothing else: the file was damaged.
            error = "a value is neither a string nor a 32-bit integer";
            return false;
        }
    }
    return true;
}

bool KeyValueStore::Save() {
    if (file_.empty()) {
        player_.LogError("Stored preferences were not saved: there is no data directory.");
        return false;
    }
    // The copy is taken now, so it holds the change just made. If three changes arrive during one
    // write, each replaces waiting_, and a single further write stores the last state.
    waiting_ = Serialize();
    // saving_ keeps a second coroutine from starting, since two could write the file in the wrong
    // order.
    if (!saving_) {
        saving_ = true;
        player_.scheduler().Start(lifetime_, WriteWaiting());
    }
    return true;
}

std::string KeyValueStore::Serialize() const {
    JsonWriter writer;
    writer.BeginObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key);
        if (const auto* text = std::get_if<std::string>(&value)) {
            writer.String(*text);
        } else {
            writer.Int(std::get<int32_t>(value));
        }
    }
    writer.EndObject();
    return std::string(writer.str());
}

Task KeyValueStore::WriteWaiting() {
    while (waiting_) {
        auto outcome = std::make_shared<SaveOutcome>();
        auto write = [outcome, file = file_, bytes = std::move(*waiting_), faults = &faults_] {
            *outcome = Write(file, bytes, faults);
        };
        waiting_.reset();
        inFlight_ = outcome;
        co_await OnWorker(write);
        inFlight_.reset();
        Report(*outcome);
    }
    saving_ = false;
}

void KeyValueStore::Report(const SaveOutcome& outcome) {
    if (!outcome.ok) {
        player_.LogError("Stored preferences were not saved: " + outcome.error);
    }
}

}  // namespace orrin::platform
