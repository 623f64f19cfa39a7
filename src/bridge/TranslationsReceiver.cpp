/*
 * Turns the host's JSON into a key-to-text map and passes it to TranslationService::Init. Parsing
 * comes before the service lookup, so unreadable text is reported as such even in a scene without
 * a service, and Init is reached only with a map that was read in full.
 */
#include "bridge/TranslationsReceiver.h"

#include <iterator>
#include <map>
#include <string>

#include "bridge/TranslationService.h"
#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/MessageReader.h"
#include "platform/runtime/Player.h"

namespace orrin {

platform::OperationResult TranslationsReceiver::Receive(std::string_view json,
                                                        std::string_view receiver) {
    platform::Player& player = platform::Player::Current();
    IncomingMessage parsed(json);
    std::map<std::string, std::string> read;
    std::string error;
    if (!ReadTranslationsMap(parsed.document(), read, error)) {
        player.LogError(std::string(receiver) + ": unreadable translations: " + error);
        return platform::OperationResult::Unreadable;
    }
    auto* service = Veranto::Tools::TranslationService::Instance();
    if (service == nullptr) {
        player.LogError(std::string(receiver) + ": no translation service in this scene.");
        return platform::OperationResult::Refused;
    }
    // The service's map type has a different comparator, std::less<>, so the entries go into a new
    // map. The texts are moved; the keys are const in a map and are copied.
    service->Init(Veranto::Tools::TranslationService::Map(std::make_move_iterator(read.begin()),
                                                          std::make_move_iterator(read.end())));
    return platform::OperationResult::Done;
}

}  // namespace orrin
