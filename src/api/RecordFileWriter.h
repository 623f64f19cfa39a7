#pragma once

#include <filesystem>
#include <string>

#include "api/RecordWriter.h"

namespace orrin::api {

// A record written to a file the way every file writer of the module writes: under a temporary
// name beside the final one, flushed to the device, then renamed over it.
class RecordFileWriter final : public RecordWriter {
public:
    RecordFileWriter() = default;
    RecordFileWriter(const RecordFileWriter&) = delete;
    RecordFileWriter& operator=(const RecordFileWriter&) = delete;
    ~RecordFileWriter() override;

    bool Open(const std::string& path, std::string& error) override;
    bool Write(std::span<const std::uint8_t> bytes, std::string& error) override;
    bool Finish(std::string& error) override;
    void Abandon() override;

private:
    bool Fail(const char* what, int code, std::string& error);

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

}  // namespace orrin::api
