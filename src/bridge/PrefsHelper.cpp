/*
 * Reads and writes small values by key through the player's key-value store, fetching that store
 * again on each call so that this class holds no copy. Booleans travel through the integer calls.
 */
#include "bridge/PrefsHelper.h"

#include "platform/storage/KeyValueStore.h"

namespace orrin {

platform::KeyValueStore& PrefsHelper::store() const {
    return platform::KeyValueStore::Of(player());
}

std::string PrefsHelper::ReadString(std::string_view key) const {
    return store().GetString(key);
}

int32_t PrefsHelper::ReadInt(std::string_view key) const {
    return store().GetInt(key);
}

// Zero and negative integers both read as false; a stored 5 reads as true.
bool PrefsHelper::ReadBool(std::string_view key) const {
    return ReadInt(key) > 0;
}

void PrefsHelper::WriteString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}

void PrefsHelper::WriteInt(std::string_view key, int32_t value) {
    store().SetInt(key, value);
}

void PrefsHelper::WriteBool(std::string_view key, bool value) {
    WriteInt(key, value ? 1 : 0);
}

void PrefsHelper::ClearPrefs() {
    store().DeleteAll();
}

}  // namespace orrin
