// The C interface: argument checks, the re-entry guard and the exception barrier, then a hand-off
// to the engine. Nothing thrown inside ever leaves through these functions.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "api/ApiCall.h"
#include "api/ApiHostBridge.h"
#include "api/Inspector.h"
#include "api/Module.h"
#include "orrin/orrin.h"

using orrin::api::Module;
using orrin::platform::Player;

namespace {

// Calls the host directly, because orrin_create has no module, and so no bridge, to log through
// yet. Without a host or a log callback the line is dropped.
void LogToHost(const orrin_host* host, const std::string& line) {
    if (host != nullptr && host->log != nullptr) {
        host->log(host->user, 2, line.c_str());
    }
}

// A std::string must not be built from a null pointer, so optional text that was left out becomes
// an empty string.
std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The first structs that carried their size end here; every later version only adds members.
constexpr std::size_t kFirstOptionsSize =
    offsetof(orrin_options, deterministic_file_work) + sizeof(int32_t);
// Counts vibrate itself, so a host struct that ends right after that member is the smallest one
// accepted.
constexpr std::size_t kFirstHostSize = offsetof(orrin_host, vibrate) + sizeof(void*);

// No host at all is valid. For a given one the sign is tested before the cast: a negative size
// would turn into a huge size_t and pass the comparison.
bool HostSizeIsValid(const orrin_host* host) {
    return host == nullptr ||
           (host->struct_size > 0 && static_cast<std::size_t>(host->struct_size) >= kFirstHostSize);
}

// The options within their struct_size, later members zero (their defaults).
orrin_options ReadOptions(const orrin_options& options) {
    // Zeroed first, so that members beyond the caller's struct_size read as 0. The caller must
    // already have checked that struct_size is positive.
    orrin_options read{};
    // The smaller size bounds both sides of the copy. If the struct were 80 bytes here, a caller's
    // 64 would leave the last 16 zero, and a caller's 96 would be cut to 80.
    std::memcpy(&read, &options,
                std::min(static_cast<std::size_t>(options.struct_size), sizeof(orrin_options)));
    return read;
}

}  // namespace

extern "C" {

// The number is fixed when the library is compiled, so a host can compare it with the
// ORRIN_API_VERSION it was itself compiled against.
int32_t orrin_api_version(void) {
    return ORRIN_API_VERSION;
}

const char* orrin_version(void) {
    return ORRIN_VERSION;
}

orrin_module* orrin_create(const orrin_options* givenOptions, const orrin_host* givenHost) {
    // A host whose size is wrong has callbacks at unknown places: none of them can be called,
    // not even to say why.
    if (!HostSizeIsValid(givenHost)) {
        return nullptr;
    }
    orrin_host hostCopy{};
    const orrin_host* host = nullptr;
    if (givenHost != nullptr) {
        hostCopy = orrin::api::ApiHostBridge::ReadHost(*givenHost);
        host = &hostCopy;
    }
    if (givenOptions == nullptr) {
        LogToHost(host, "orrin_create: options are NULL.");
        return nullptr;
    }
    if (givenOptions->struct_size <= 0 ||
        static_cast<std::size_t>(givenOptions->struct_size) < kFirstOptionsSize) {
        LogToHost(host,
                  "orrin_create: options.struct_size is not set; start the options from "
                  "ORRIN_OPTIONS_INIT.");
        return nullptr;
    }
    const orrin_options read = ReadOptions(*givenOptions);
    const orrin_options* options = &read;
    if (options->data_dir == nullptr || options->data_dir[0] == '\0') {
        LogToHost(host, "orrin_create: options.data_dir is required.");
        return nullptr;
    }
    if (options->screen_width <= 0 || options->screen_height <= 0) {
        LogToHost(host, "orrin_create: the screen size must be above 0 in both directions.");
        return nullptr;
    }
    orrin::platform::PlayerSettings settings;
    settings.dataDir = options->data_dir;
    settings.cacheDir = options->cache_dir ? options->cache_dir : options->data_dir;
    settings.configPath = TextOrEmpty(options->config_path);
    settings.screenWidth = options->screen_width;
    settings.screenHeight = options->screen_height;
    settings.developmentBuild = options->development_build != 0;
    settings.deviceModel = TextOrEmpty(options->device_model);
    settings.hasDepthSensor = options->has_depth_sensor != 0;
    settings.hasCoachingOverlay = options->has_coaching_overlay != 0;
    settings.deterministicFileWork = options->deterministic_file_work != 0;
    settings.desktopSubstitutes = options->desktop_substitutes != 0;
    std::optional<std::uint64_t> randomSeed;
    if (options->has_random_seed != 0) {
        randomSeed = options->random_seed;
    }
    try {
        auto* module = new orrin_module(std::move(settings), host, randomSeed);
        module->module.StartRecording(read, host);
        return module;
    } catch (const std::exception& error) {
        LogToHost(host, std::string("orrin_create: the module could not start: ") + error.what());
    } catch (...) {
        LogToHost(host, "orrin_create: the module could not start.");
    }
    return nullptr;
}

void orrin_destroy(orrin_module* module) {
    if (module == nullptr) {
        return;
    }
    // The Entry further up the stack still refers to this module, so deleting it now would leave
    // that Entry with a dangling reference. After the refusal the handle stays valid and can be
    // destroyed once the outer call has returned.
    if (module->module.busy()) {
        module->module.host().Log(orrin::platform::LogLevel::Error,
                                  "orrin_destroy: called from inside a module callback; refused.");
        return;
    }
    try {
        delete module;
    } catch (...) {
        // Nothing can be reported any more: the host bridge went with the module.
    }
}

int32_t orrin_frame(orrin_module* module, float delta_seconds) {
    return orrin::api::ApiCall(module, "orrin_frame", [delta_seconds](Module& m) {
        if (auto* recorder = m.recorder()) {
            recorder->Frame(delta_seconds);
        }
        if (!std::isfinite(delta_seconds) || delta_seconds < 0.0f) {
            m.player().LogError("orrin_frame: delta_seconds must be finite and not negative.");
            return ORRIN_ERROR_INVALID_ARGUMENT;
        }
        m.player().RunFrame(delta_seconds);
        return ORRIN_OK;
    });
}

int32_t orrin_send_message(orrin_module* module, const char* object, const char* operation,
                           const char* text) {
    return orrin::api::ApiCall(module, "orrin_send_message", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->SendMessage(object, operation, text);
        }
        if (object == nullptr || operation == nullptr || text == nullptr) {
            m.player().LogError("orrin_send_message: object, operation and text are required.");
            return ORRIN_ERROR_INVALID_ARGUMENT;
        }
        switch (m.player().SendMessage(object, operation, text)) {
            case Player::Delivery::Delivered:
                return ORRIN_OK;
            case Player::Delivery::NoObject:
                m.player().LogError(std::string("orrin_send_message: no active object \"") +
                                    object + "\".");
                return ORRIN_ERROR_NOT_FOUND;
            case Player::Delivery::NoOperation:
                m.player().LogError(std::string("orrin_send_message: object \"") + object +
                                    "\" has no operation \"" + operation + "\".");
                return ORRIN_ERROR_NOT_FOUND;
            case Player::Delivery::Unreadable:
                // The operation has written why.
                return ORRIN_ERROR_INVALID_ARGUMENT;
            case Player::Delivery::Refused:
                return ORRIN_ERROR_INVALID_STATE;
        }
        return ORRIN_ERROR_NOT_FOUND;
    });
}

int32_t orrin_inspect(orrin_module* module, const char* query, const char** json) {
    return orrin::api::ApiCall(module, "orrin_inspect", [&](Module& m) -> int32_t {
        if (auto* recorder = m.recorder()) {
            recorder->Inspect(query, json != nullptr);
        }
        if (query == nullptr || json == nullptr) {
            m.player().LogError("orrin_inspect: query and json are required.");
            return ORRIN_ERROR_INVALID_ARGUMENT;
        }
        orrin::platform::JsonWriter& out = m.inspectWriter();
        if (!orrin::api::Inspector::Answer(m.player(), query, out)) {
            m.player().LogError(std::string("orrin_inspect: no query \"") + query + "\".");
            return ORRIN_ERROR_NOT_FOUND;
        }
        *json = out.str().c_str();
        return ORRIN_OK;
    });
}

}  // extern "C"
