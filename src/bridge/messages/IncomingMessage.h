#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// One host text, parsed once, for a receiver to probe and then read in full from the same parse:
//
//     IncomingMessage message(text);
//     if (!message.ok()) {
//         IncomingMessage::LogUnreadable(message.error());
//         return;
//     }
//     NativeMessage probe;
//     std::string error;
//     if (!ReadNativeMessage(message.document(), probe, error)) { ...LogUnreadable(error)... }
//     // by probe.Type: ReadInitConfigMessage(message.document(), config, error), ...
//
// The parse goes into the module's one shared document (a Statics of the current Player), so
// steady-state intake does not allocate. A message handled while another one is still being read
// further up the stack (a host that answers a call by sending a message at once) gets a document
// of its own instead: re-parsing the shared one would pull the text out from under the outer
// reader. The same happens when no Player is current.
//
// Keep the IncomingMessage alive while reading; records read from it own their data and outlive
// it freely. Not copyable or movable: it may hold the shared document's lease.
class IncomingMessage {
public:
    explicit IncomingMessage(std::string_view text);
    ~IncomingMessage();
    IncomingMessage(const IncomingMessage&) = delete;
    IncomingMessage& operator=(const IncomingMessage&) = delete;

    bool ok() const;
    // Why the text could not be parsed; empty when ok().
    const std::string& error() const;
    const platform::JsonDocument& document() const { return *document_; }

    // Writes "Unreadable message: <why>" to the error log of the current Player.
    static void LogUnreadable(std::string_view why);

private:
    platform::JsonDocument* document_ = nullptr;
    std::unique_ptr<platform::JsonDocument> own_;
    bool* lease_ = nullptr;  // the shared document's in-use flag, while this holds it
};

}  // namespace orrin
