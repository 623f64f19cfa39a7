#pragma once

#include <filesystem>
#include <string>

#include "api/RecordWriter.h"
#include "platform/storage/FileFaults.h"

namespace orrin::api {

// A record written to a file the way every file writer of the module writes: under a temporary
// name beside the final one, flushed to the device, then renamed over it.
class RecordFileWriter final : public RecordWriter {
public:
    // `faults`, when given, may fail any step of the write, as for every file the engine writes.
    explicit RecordFileWriter(platform::FileFaults* faults = nullptr) : faults_(faults) {}
    RecordFileWriter(const RecordFileWriter&) = delete;
    RecordFileWriter& operator=(const RecordFileWriter&) = delete;
    ~RecordFileWriter() override;

    bool Open(const std::string& path, std::string& error) override;
    bool Write(std::span<const std::uint8_t> bytes, std::string& error) override;
    bool Finish(std::string& error) override;
    void Abandon() override;

private:
    bool Fails(platform::FileFaults::Step step) const;
    bool Fail(const char* what, int code, std::string& error);

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    platform::FileFaults* faults_ = nullptr;
};

}  // namespace orrin::api
