#include "bridge/PrefsHelper.h"

#include "platform/storage/KeyValueStore.h"

namespace orrin {

PrefsHelper PrefsHelper::Of(platform::Player& player) {
    return PrefsHelper(platform::KeyValueStore::Of(player));
}

std::string PrefsHelper::ReadString(std::string_view key) const {
    return store_->GetString(key);
}

int32_t PrefsHelper::ReadInt(std::string_view key) const {
    return store_->GetInt(key);
}

// Zero and negative integers both read as false; a stored 5 reads as true.
bool PrefsHelper::ReadBool(std::string_view key) const {
    return ReadInt(key) > 0;
}

void PrefsHelper::WriteString(std::string_view key, std::string_view value) {
    store_->SetString(key, value);
}

void PrefsHelper::WriteInt(std::string_view key, int32_t value) {
    store_->SetInt(key, value);
}

void PrefsHelper::WriteBool(std::string_view key, bool value) {
    WriteInt(key, value ? 1 : 0);
}

void PrefsHelper::ClearPrefs() {
    store_->DeleteAll();
}

}  // namespace orrin
