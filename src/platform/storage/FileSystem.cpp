#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/storage/FileFaults.h"

namespace orrin::platform {

namespace {

std::string Describe(int code) {
    return std::generic_category().message(code);
}

std::string Failure(std::string_view what, const std::filesystem::path& path, int code) {
    std::string text(what);
    text += " \"";
    text += path.string();
    text += "\": ";
    text += Describe(code);
    return text;
}

// Two writers of the same file (two engines, or a worker and the main thread) must never share
// a temporary, so the name carries the process and a process-wide counter.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    // The first name made for "a.json" in process 812 is "a.json.tmp-812-1". The atomic increment
    // gives concurrent callers different numbers without a lock.
    static std::atomic<std::uint64_t> counter{0};
    std::filesystem::path name = path;
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return name;
}

bool Fails(FileFaults* faults, FileFaults::Step step) {
    return faults != nullptr && faults->Fails(step);
}

// A full disk usually takes part of a write before it refuses the rest, so a failing write
// leaves half of its bytes in the temporary, as a real one would.
ssize_t Write(int fd, const char* data, std::size_t size, FileFaults* faults) {
    if (Fails(faults, FileFaults::Step::Write)) {
        if (size > 1) {
            [[maybe_unused]] const ssize_t part = ::write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

int Open(const std::filesystem::path& temporary, FileFaults* faults) {
    if (Fails(faults, FileFaults::Step::Open)) {
        errno = ENOSPC;
        return -1;
    }
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int Sync(int fd, FileFaults* faults) {
    if (Fails(faults, FileFaults::Step::Sync)) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to, FileFaults* faults) {
    if (Fails(faults, FileFaults::Step::Rename)) {
        errno = EACCES;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

bool WriteAll(int fd, const char* data, std::size_t size, int& code, FileFaults* faults) {
    while (size > 0) {
        const ssize_t written = Write(fd, data, size, faults);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            code = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut. Not every file system lets a directory be
// synced; the file is already complete under its final name by then, so a refusal is no error.
void SyncDirectory(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    // A bare name such as "a.json" has an empty parent, which open would refuse.
    if (directory.empty()) {
        directory = ".";
    }
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool FileSystem::WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                     std::string& error, FileFaults* faults) {
    if (path.empty() || !path.has_filename()) {
        error = "Cannot write a file without a name \"" + path.string() + "\"";
        return false;
    }

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = Open(temporary, faults);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        error = Failure("Cannot create a file next to", path, errno);
        return false;
    }

    int code = 0;
    bool ok = WriteAll(fd, bytes.data(), bytes.size(), code, faults);
    if (ok && Sync(fd, faults) != 0 && errno != EINVAL) {
        code = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (ok && Rename(temporary, path, faults) != 0) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = Failure("Cannot write", path, code);
        return false;
    }
    SyncDirectory(path);
    return true;
}

bool FileSystem::WriteFileAtomically(const std::filesystem::path& path,
                                     std::span<const std::uint8_t> bytes, std::string& error,
                                     FileFaults* faults) {
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
        faults);
}

FileSystem::ReadResult FileSystem::ReadFile(const std::filesystem::path& path) {
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT also covers a missing parent directory.
        result.missing = errno == ENOENT;
        result.error = Failure("Cannot open", path, errno);
        return result;
    }

    std::string bytes;
    struct stat info {};
    // The size only saves reallocations; the loop below reads until end of file, so a file that
    // grows or reports size 0 is still read whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[16384];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof(chunk));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = Failure("Cannot read", path, errno);
            ::close(fd);
            return result;
        }
        if (count == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(fd);
    // An empty file yields an engaged optional holding "", distinct from the empty optional of a
    // failure.
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace orrin::platform
