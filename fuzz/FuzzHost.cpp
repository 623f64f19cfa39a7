#include "FuzzHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace orrin::fuzz {
namespace {

void RemoveDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path(ignored) /
                                    ("orrin-fuzz-" + std::to_string(::getpid())),
                                ignored);
}

}  // namespace

FuzzHost::FuzzHost(uint8_t options, bool desktop) {
    // What an earlier input stored (preferences, hand-off images) must not steer this one.
    const std::string& dataDir = DataDir();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }

    orrin_options settings = ORRIN_OPTIONS_INIT;
    settings.data_dir = dataDir.c_str();
    settings.screen_width = kScreenWidth;
    settings.screen_height = kScreenHeight;
    settings.development_build = (options & 1) != 0;
    settings.has_depth_sensor = (options & 2) != 0;
    settings.has_coaching_overlay = (options & 4) != 0;
    settings.device_model = "fuzz";
    settings.has_random_seed = 1;
    settings.random_seed = 15;
    settings.deterministic_file_work = 1;
    settings.desktop_substitutes = desktop ? 1 : 0;

    orrin_host host = ORRIN_HOST_INIT;
    host.user = this;
    host.call = OnCall;
    host.log = OnLog;
    module_ = orrin_create(&settings, &host);
}

FuzzHost::~FuzzHost() {
    orrin_destroy(module_);
}

int32_t FuzzHost::Send(const char* object, const char* operation, const std::string& text) {
    return Call("orrin_send_message",
                [&] { return orrin_send_message(module_, object, operation, text.c_str()); });
}

int32_t FuzzHost::Frame(float delta) {
    return Call("orrin_frame", [&] { return orrin_frame(module_, delta); });
}

int32_t FuzzHost::Frames(int count, float delta) {
    int32_t status = ORRIN_OK;
    for (int i = 0; i < count && status == ORRIN_OK; ++i) {
        status = Frame(delta);
    }
    return status;
}

int32_t FuzzHost::Press(const char* object) {
    return Call("orrin_press", [&] { return orrin_press(module_, object); });
}

int32_t FuzzHost::Wanted() {
    const int before = errorLines_;
    const int32_t mask = orrin_ar_wanted(module_);
    Oracle::CheckWanted(mask, errorLines_ - before);
    return mask;
}

std::string FuzzHost::Inspect(const char* query) {
    const char* json = nullptr;
    const int32_t status =
        Call("orrin_inspect", [&] { return orrin_inspect(module_, query, &json); });
    if (status != ORRIN_OK || json == nullptr) {
        return {};
    }
    Oracle::CheckJson(query, json);
    return json;
}

void FuzzHost::InspectEverything() {
    // ORRIN_FUZZ_TRACE=1 shows where an input left the capture, to see what a seed reaches.
    const bool trace = std::getenv("ORRIN_FUZZ_TRACE") != nullptr;
    for (const char* query : {"scene", "config", "translations", "objects", "ui", "capture"}) {
        const std::string answer = Inspect(query);
        if (trace && (query == std::string_view("scene") || query == std::string_view("capture"))) {
            std::fprintf(stderr, "%s: %.400s\n", query, answer.c_str());
        }
    }
    if (trace) {
        std::fprintf(stderr, "room handed over: %s\n", roomClosed_ ? "yes" : "no");
    }
}

const std::string& FuzzHost::DataDir() {
    // One directory per process, so parallel fuzzing jobs never share files.
    static const std::string dir = [] {
        std::error_code ignored;
        const auto path = std::filesystem::temp_directory_path(ignored) /
                          ("orrin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path, ignored);
        std::atexit(RemoveDataDir);
        return path.string();
    }();
    return dir;
}

void FuzzHost::OnCall(void* user, const char* method, const orrin_value* args, int32_t argc) {
    auto* self = static_cast<FuzzHost*>(user);
    if (std::string_view(method) != "closeRoom") {
        return;
    }
    self->roomClosed_ = true;
    if (argc == 1 && args[0].kind == ORRIN_VALUE_STRING && args[0].string[0] != '\0') {
        Oracle::CheckJson("closeRoom", args[0].string);
    }
}

void FuzzHost::OnLog(void* user, int32_t level, const char*) {
    if (level == ORRIN_LOG_ERROR) {
        ++static_cast<FuzzHost*>(user)->errorLines_;
    }
}

}  // namespace orrin::fuzz
