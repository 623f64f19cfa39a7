#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orrin/orrin.h"

namespace orrin::testing {

// A temporary directory that is removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A host for scene tests through the C interface: it records every host call and log line in
// order, runs frames, and can answer calls the way a real host would — after the module's call
// has returned (answers queued by a handler are delivered by the next Frames/Send).
class TestHost {
public:
    struct Value {
        orrin_value_kind kind = ORRIN_VALUE_NULL;
        std::string string;
        int32_t integer = 0;
        bool boolean = false;
        friend bool operator==(const Value&, const Value&) = default;
    };
    struct Call {
        std::string method;
        std::vector<Value> args;
    };
    struct LogLine {
        int32_t level;
        std::string line;
    };
    struct Message {
        std::string object;
        std::string operation;
        std::string text;
    };

    // `configure` may change the options before the module starts.
    explicit TestHost(const std::function<void(orrin_options&)>& configure = {});
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost();

    orrin_module* module() const { return module_; }
    const std::string& dataDir() const { return dataDirText_; }
    orrin_host& host() { return host_; }

    // Runs frames of `delta` seconds each, delivering queued answers first.
    void Frames(int count, float delta = 1.0f / 60.0f);
    int32_t Send(const std::string& object, const std::string& operation, const std::string& text);
    // Queues a message to deliver after the current call into the module has returned.
    void AnswerLater(Message message) { answers_.push_back(std::move(message)); }
    void DeliverAnswers();
    // Destroys the module now (the destructor then has nothing left to do).
    void Shutdown();

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> CallsTo(const std::string& method) const;
    const std::vector<LogLine>& logs() const { return logs_; }
    std::vector<std::string> Lines(int32_t level) const;
    std::vector<std::string> Errors() const { return Lines(2); }
    void ClearRecords();

    // Runs for every host call as it happens (inside the module's callback).
    std::function<void(const Call&)> onCall;
    std::vector<int64_t> vibrations;

private:
    static void OnCall(void* user, const char* method, const orrin_value* args, int32_t argc);
    static void OnLog(void* user, int32_t level, const char* line);
    static void OnVibrate(void* user, int64_t milliseconds);

    TempDir dataDir_;
    std::string dataDirText_;
    orrin_host host_ = ORRIN_HOST_INIT;
    orrin_module* module_ = nullptr;
    std::vector<Call> calls_;
    std::vector<LogLine> logs_;
    std::vector<Message> answers_;
};

}  // namespace orrin::testing
