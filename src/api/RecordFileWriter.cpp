#include "api/RecordFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orrin::api {

RecordFileWriter::~RecordFileWriter() {
    Abandon();
}

bool RecordFileWriter::Open(const std::string& path, std::string& error) {
    path_ = path;
    if (path_.empty() || !path_.has_filename()) {
        error = "Cannot write a record without a file name \"" + path + "\"";
        return false;
    }
    // The process id keeps two modules of one process, or two processes, off the same temporary.
    temporary_ = path_;
    temporary_ += ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this));
    fd_ = Fails(platform::FileFaults::Step::Open)
              ? (errno = EIO, -1)
              : ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        return Fail("Cannot create a file next to", errno, error);
    }
    return true;
}

bool RecordFileWriter::Write(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t written =
            Fails(platform::FileFaults::Step::Write) ? (errno = EIO, -1) : ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail("Cannot write", errno, error);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool RecordFileWriter::Finish(std::string& error) {
    if (Fails(platform::FileFaults::Step::Sync)) {
        return Fail("Cannot write", EIO, error);
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        return Fail("Cannot write", errno, error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        return Fail("Cannot write", errno, error);
    }
    if (Fails(platform::FileFaults::Step::Rename)) {
        return Fail("Cannot write", EIO, error);
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        return Fail("Cannot write", errno, error);
    }
    temporary_.clear();
    return true;
}

void RecordFileWriter::Abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool RecordFileWriter::Fails(platform::FileFaults::Step step) const {
    return faults_ != nullptr && faults_->Fails(step);
}

bool RecordFileWriter::Fail(const char* what, int code, std::string& error) {
    error =
        std::string(what) + " \"" + path_.string() + "\": " + std::generic_category().message(code);
    Abandon();
    return false;
}

}  // namespace orrin::api
