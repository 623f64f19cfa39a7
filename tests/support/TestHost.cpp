/*
 * Runs the module through its C interface with a throwaway data directory and a host that records
 * what the module asks for. Construction fills in the host and the options, then creates the
 * module; frames and messages drive it from there. The static callbacks recover their object from
 * the user pointer and append to its records. Answers queued in the meantime wait for the module
 * to return, then go in as messages.
 */
#include "support/TestHost.h"

#include <stdlib.h>

#include <stdexcept>

namespace orrin::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orrin-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestHost::TestHost(const std::function<void(orrin_options&)>& configure)
    : dataDirText_(dataDir_.str()) {
    // The callbacks are static and find their object through this pointer, so it is set before the
    // module is created.
    host_.user = this;
    host_.call = &TestHost::OnCall;
    host_.log = &TestHost::OnLog;
    host_.vibrate = &TestHost::OnVibrate;

    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = dataDirText_.c_str();
    options.screen_width = 1080;
    options.screen_height = 1920;
    options.device_model = "TestPhone";
    if (configure) {
        configure(options);
    }
    module_ = orrin_create(&options, &host_);
}

TestHost::~TestHost() {
    // This body runs before the members are destroyed, so the module goes while its data directory
    // still exists.
    Shutdown();
}

void TestHost::Shutdown() {
    orrin_destroy(module_);
    module_ = nullptr;
}

void TestHost::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        DeliverAnswers();
        orrin_frame(module_, delta);
    }
    DeliverAnswers();
}

int32_t TestHost::Send(const std::string& object, const std::string& operation,
                       const std::string& text) {
    DeliverAnswers();
    return orrin_send_message(module_, object.c_str(), operation.c_str(), text.c_str());
}

void TestHost::DeliverAnswers() {
    while (!answers_.empty()) {
        // The message leaves the queue before it is sent, because a handler run by the send may
        // queue another answer and reallocate the vector. The loop then delivers that one too, in
        // order.
        Message next = std::move(answers_.front());
        answers_.erase(answers_.begin());
        orrin_send_message(module_, next.object.c_str(), next.operation.c_str(), next.text.c_str());
    }
}

std::vector<TestHost::Call> TestHost::CallsTo(const std::string& method) const {
    std::vector<Call> matching;
    for (const Call& call : calls_) {
        if (call.method == method) {
            matching.push_back(call);
        }
    }
    return matching;
}

std::vector<std::string> TestHost::Lines(int32_t level) const {
    std::vector<std::string> lines;
    for (const LogLine& log : logs_) {
        if (log.level == level) {
            lines.push_back(log.line);
        }
    }
    return lines;
}

void TestHost::ClearRecords() {
    calls_.clear();
    logs_.clear();
    vibrations.clear();
}

void TestHost::OnCall(void* user, const char* method, const orrin_value* args, int32_t argc) {
    auto& self = *static_cast<TestHost*>(user);
    Call call{method, {}};
    for (int32_t i = 0; i < argc; ++i) {
        Value value;
        value.kind = args[i].kind;
        if (args[i].kind == ORRIN_VALUE_STRING && args[i].string != nullptr) {
            value.string = args[i].string;
        }
        value.integer = args[i].integer;
        value.boolean = args[i].boolean != 0;
        call.args.push_back(std::move(value));
    }
    self.calls_.push_back(call);
    // The call is recorded first, so a handler already finds it in calls(). The handler gets the
    // local copy, which stays valid even if it clears the records.
    if (self.onCall) {
        self.onCall(call);
    }
}

void TestHost::OnLog(void* user, int32_t level, const char* line) {
    static_cast<TestHost*>(user)->logs_.push_back({level, line});
}

void TestHost::OnVibrate(void* user, int64_t milliseconds) {
    static_cast<TestHost*>(user)->vibrations.push_back(milliseconds);
}

}  // namespace orrin::testing
