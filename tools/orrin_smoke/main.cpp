// orrin-smoke: the smallest host. It starts the module with a host that prints every call and
// log line, runs a few seconds of frames, sends the host's first message and shuts down.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "orrin/orrin.h"

namespace {

// Prints one host call on a single line, walking the argument array by argc and reading the field
// of each value that its kind selects.
void PrintCall(void*, const char* method, const orrin_value* args, int32_t argc) {
    std::printf("host call %s(", method);
    for (int32_t i = 0; i < argc; ++i) {
        const orrin_value& value = args[i];
        // The separator goes before each argument but the first, so three arguments get two
        // commas.
        std::printf(i == 0 ? "" : ", ");
        switch (value.kind) {
            case ORRIN_VALUE_NULL:
                std::printf("null");
                break;
            case ORRIN_VALUE_STRING:
                std::printf("%s", value.string);
                break;
            case ORRIN_VALUE_INT:
                std::printf("%d", value.integer);
                break;
            case ORRIN_VALUE_BOOL:
                std::printf(value.boolean ? "true" : "false");
                break;
        }
    }
    std::printf(")\n");
}

void PrintLog(void*, int32_t level, const char* line) {
    static const char* const kLevels[] = {"dev", "warning", "error"};
    // The range check comes before the lookup, so a level such as 3 or -1 prints "?" and does not
    // index past the three names.
    std::printf("log [%s] %s\n", level >= 0 && level <= 2 ? kLevels[level] : "?", line);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Starts the Orrin module with a printing host and runs a few frames."};
    int frames = 180;
    std::string dataDir = (std::filesystem::temp_directory_path() / "orrin-smoke").string();
    std::string firstMessage = R"({"Type":100})";
    // Zero is allowed: the loop below then does nothing, but the frame before the message still
    // runs.
    app.add_option("--frames", frames, "frames to run at 60 Hz")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "the module's data directory");
    app.add_option("--first-message", firstMessage, "the host's first message to the module");
    // On a parse error or --help this macro prints the text and returns from main, so nothing
    // below runs.
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    // With the error_code overload a failure is reported below and not thrown; a directory that
    // already exists is no error.
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "orrin-smoke: cannot make %s: %s\n", dataDir.c_str(),
                     error.message().c_str());
        return 1;
    }

    orrin_host host = ORRIN_HOST_INIT;
    host.call = &PrintCall;
    host.log = &PrintLog;
    orrin_options options = ORRIN_OPTIONS_INIT;
    // This points into dataDir's own buffer, so the string must stay alive and unchanged while the
    // pointer is in use; it lives until main returns.
    options.data_dir = dataDir.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    options.development_build = 1;

    std::printf("orrin-smoke: API version %d\n", orrin_api_version());
    orrin_module* module = orrin_create(&options, &host);
    if (module == nullptr) {
        std::fprintf(stderr, "orrin-smoke: the module did not start\n");
        return 1;
    }
    // The module gets one frame before the message is sent.
    orrin_frame(module, 1.0f / 60.0f);
    int32_t status = orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived",
                                        firstMessage.c_str());
    // The status is printed but not acted on, so the frames run even when the message was refused.
    std::printf("orrin-smoke: first message delivered with status %d\n", status);
    for (int i = 0; i < frames; ++i) {
        orrin_frame(module, 1.0f / 60.0f);
    }
    orrin_destroy(module);
    // The extra one is the frame before the message: the default 180 gives 181, about three
    // seconds of module time.
    std::printf("orrin-smoke: ran %d frames and shut down cleanly\n", frames + 1);
    return 0;
}
