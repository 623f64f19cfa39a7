#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orrin::api {

// Where a session record's bytes go. The recorder streams into it while the session runs and
// finishes it once: only a finished record appears under its final name, so a reader never
// mistakes the part of a session that was running for the whole of one.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;

    // Each returns false with the cause in `error`; after a failure the record is abandoned.
    virtual bool Open(const std::string& path, std::string& error) = 0;
    virtual bool Write(std::span<const std::uint8_t> bytes, std::string& error) = 0;
    // Flushes what was written to the device and puts it under its final name.
    virtual bool Finish(std::string& error) = 0;
    // Drops a record that will not be finished; its bytes do not reach the final name.
    virtual void Abandon() = 0;
};

}  // namespace orrin::api
