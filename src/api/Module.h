#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/ApiHostBridge.h"
#include "api/SessionRecorder.h"
#include "orrin/orrin.h"
#include "platform/json/JsonWriter.h"
#include "platform/render/RenderListBuilder.h"
#include "platform/runtime/Player.h"

namespace orrin::api {

// What an orrin_module handle points at: the host bridge, the engine, and the guard that keeps
// callbacks from re-entering.
class Module {
public:
    // `randomSeed`, when given, seeds the module's random numbers before the first scene opens.
    Module(platform::PlayerSettings settings, const orrin_host* host,
           std::optional<std::uint64_t> randomSeed = std::nullopt);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    platform::Player& player() { return *player_; }
    ApiHostBridge& host() { return host_; }
    bool busy() const { return busy_; }

    // Holds the text orrin_inspect hands back, until the next inspection.
    platform::JsonWriter& inspectWriter() { return inspectWriter_; }
    // Makes the picture orrin_render hands back and holds it until the next one.
    platform::RenderListBuilder& renderList() { return renderList_; }

    // Records the session from here on into options.record_path (when set). A record that cannot
    // be opened is one error line; the module runs unrecorded.
    void StartRecording(const orrin_options& options, const orrin_host* host);
    // The session's recorder, or nullptr when nothing is recorded.
    SessionRecorder* recorder() {
        return recorder_ && recorder_->recording() ? recorder_.get() : nullptr;
    }

    // Every entry into the module runs inside one Entry: it makes this module the current one,
    // marks it busy and frees what the call destroyed once the call is done.
    class Entry {
    public:
        explicit Entry(Module& module);
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry();

    private:
        Module& module_;
        platform::Player::Scope scope_;
    };

private:
    ApiHostBridge host_;
    bool busy_ = false;
    std::unique_ptr<platform::Player> player_;
    platform::JsonWriter inspectWriter_;
    platform::RenderListBuilder renderList_;
    std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace orrin::api

// The opaque handle of the C interface.
struct orrin_module {
    orrin::api::Module module;

    orrin_module(orrin::platform::PlayerSettings settings, const orrin_host* host,
                 std::optional<std::uint64_t> randomSeed)
        : module(std::move(settings), host, randomSeed) {}
};
