/*
 * Parses a host text into the player's shared document when that is free, or into a private one
 * otherwise. The constructor claims the shared document through a flag and the destructor releases
 * it, so the claim lasts as long as the object.
 */
#include "bridge/messages/IncomingMessage.h"

#include "platform/json/JsonDocument.h"
#include "platform/runtime/Player.h"

namespace orrin {
namespace {

// The module's reusable document and whether a message is being read from it right now.
struct SharedMessageDocument {
    platform::JsonDocument document;
    bool inUse = false;
};

}  // namespace

IncomingMessage::IncomingMessage(std::string_view text) {
    if (platform::Player* player = platform::Player::TryCurrent()) {
        SharedMessageDocument& shared = player->Statics<SharedMessageDocument>();
        if (!shared.inUse) {
            shared.inUse = true;
            lease_ = &shared.inUse;
            document_ = &shared.document;
        }
    }
    // Still null when no player is current or when an outer message holds the shared document.
    if (document_ == nullptr) {
        own_ = std::make_unique<platform::JsonDocument>();
        document_ = own_.get();
    }
    document_->Parse(text);
}

// A message with its own document has no lease, so ending it leaves the outer message's claim in
// place.
IncomingMessage::~IncomingMessage() {
    if (lease_ != nullptr) {
        *lease_ = false;
    }
}

bool IncomingMessage::ok() const {
    return document_->ok();
}

const std::string& IncomingMessage::error() const {
    return document_->error();
}

void IncomingMessage::LogUnreadable(std::string_view why) {
    if (platform::Player* player = platform::Player::TryCurrent()) {
        player->LogError("Unreadable message: " + std::string(why));
    }
}

}  // namespace orrin
