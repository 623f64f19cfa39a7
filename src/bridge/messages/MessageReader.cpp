/*
 * Supplies the steps that record readers share, and reads the bare message, the symbol choice and
 * the translations map. A record reader resets its output, asks for the common members and then
 * its own, and ends in FinishRecord, which passes the asked names to an observer kept in the
 * player's statics and may warn about the rest. The probe and the translations map end in
 * reader.Finish directly, so neither is observed or warned about.
 */
#include "bridge/messages/MessageReader.h"

#include "bridge/WallItemCatalogSelection.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonReader.h"
#include "platform/runtime/Player.h"

namespace orrin {

using platform::JsonReader;
using platform::JsonReadMode;

namespace {

struct RecordObserverSlot {
    RecordObserver observer;
};

void WarnUnknownMembers(platform::Player& player, const JsonReader& reader,
                        std::string_view record) {
    std::string names;
    int count = 0;
    reader.ForEachUnaskedMember([&](std::string_view key) {
        // The count is tested before it goes up, so the first name gets no comma and the final
        // count picks singular or plural below.
        names += count++ == 0 ? "" : ", ";
        JsonReader::AppendQuotedKey(names, key);
    });
    if (count == 0) {
        return;
    }
    std::string line = "Message ";
    line.append(record);
    line += count == 1 ? " has no member " : " has no members ";
    line += names;
    line += count == 1 ? "; it is ignored (member names are case-sensitive)."
                       : "; they are ignored (member names are case-sensitive).";
    player.LogDevelopmentWarning(line);
}

}  // namespace

bool FinishRecord(const JsonReader& reader, std::string_view record, std::string& error) {
    // The verdict is settled before the player is looked up, so reading gives the same result
    // without one.
    const bool ok = reader.Finish(error);
    platform::Player* player = platform::Player::TryCurrent();
    if (player == nullptr) {
        return ok;
    }
    // Runs after a failed read too, since the asked names do not depend on success. An empty
    // observer tests false and is skipped.
    if (const RecordObserver& observer = player->Statics<RecordObserverSlot>().observer) {
        observer(record, reader.askedNames());
    }
    // Tolerant readers and failed reads give no warning; a failure already has its reason in the
    // error text.
    if (ok && reader.mode() == JsonReadMode::Exact && player->settings().developmentBuild) {
        WarnUnknownMembers(*player, reader, record);
    }
    return ok;
}

// Needs a current player, and replaces the observer set before.
void SetRecordObserver(RecordObserver observer) {
    platform::Player::Current().Statics<RecordObserverSlot>().observer = std::move(observer);
}

void ReadNativeMessageMembers(JsonReader& reader, NativeMessage& out) {
    reader.Member("Id", out.Id);
    reader.Member("Timestamp", out.Timestamp);
    reader.Member("Type", out.Type);
}

bool ReadNativeMessage(const platform::JsonDocument& document, NativeMessage& out,
                       std::string& error) {
    out = NativeMessage{};
    JsonReader reader(document, JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    // FinishRecord would be wrong here: the probe asks for three members only, so a symbol
    // choice's "SymbolType" would be reported as unknown.
    return reader.Finish(error);
}

bool ReadBareNativeMessage(const platform::JsonDocument& document, NativeMessage& out,
                           std::string& error) {
    out = NativeMessage{};
    JsonReader reader(document, JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    return FinishRecord(reader, "NativeMessage", error);
}

bool ReadWallItemCatalogSelection(const platform::JsonDocument& document,
                                  WallItemCatalogSelection& out, std::string& error) {
    out = WallItemCatalogSelection{};
    JsonReader reader(document, JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    reader.Member("SymbolType", out.SymbolType);
    // A text without "Subtype" leaves it unset, which ShouldDeleteObject takes as a request to
    // delete the item.
    reader.Member("Subtype", out.Subtype);
    return FinishRecord(reader, "WallItemCatalogSelection", error);
}

bool ReadTranslationsMap(const platform::JsonDocument& document,
                         std::map<std::string, std::string>& out, std::string& error) {
    // Without this, keys from an earlier map would remain beside the new ones.
    out.clear();
    // Tolerant or not makes no difference here: no member is looked up by name.
    JsonReader reader(document, JsonReadMode::Tolerant);
    reader.AllMembers(out);
    return reader.Finish(error);
}

}  // namespace orrin
