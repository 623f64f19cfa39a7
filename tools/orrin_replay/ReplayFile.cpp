#include "orrin_replay/ReplayFile.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

#include "orrin/orrin.h"

namespace orrin::replay {

namespace {

constexpr std::size_t kVersionSize = 4;
constexpr std::size_t kRecordHeader = 6;
constexpr std::uint16_t kLastCall = static_cast<std::uint16_t>(ReplayCall::Mouse);

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

}  // namespace

bool ReplayFile::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(Problem::Unreadable, "cannot open \"" + path + "\"", error);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return Fail(Problem::Unreadable, "cannot read \"" + path + "\"", error);
    }
    if (!Parse(bytes.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ReplayFile::Parse(std::string_view bytes, std::string& error) {
    records_.clear();
    inflated_.clear();
    problem_ = Problem::None;
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
        return Fail(Problem::NotARecord, "not a session record (no ORRINREC at its start)", error);
    }
    if (bytes.size() < kMagic.size() + kVersionSize) {
        return Fail(Problem::Truncated, "the record is cut short in its header", error);
    }
    apiVersion_ = ReadU32(bytes, kMagic.size());
    if (apiVersion_ != static_cast<std::uint32_t>(ORRIN_API_VERSION)) {
        return Fail(Problem::OtherVersion,
                    "recorded by API version " + std::to_string(apiVersion_) +
                        "; this replay runs API version " + std::to_string(ORRIN_API_VERSION),
                    error);
    }
    return Inflate(bytes.substr(kMagic.size() + kVersionSize), error) && Split(error);
}

bool ReplayFile::Fail(Problem problem, std::string why, std::string& error) {
    problem_ = problem;
    error = std::move(why);
    return false;
}

bool ReplayFile::Inflate(std::string_view compressed, std::string& error) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return Fail(Problem::Unreadable, "cannot start decompressing", error);
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    char block[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = inflate(&stream, Z_NO_FLUSH);
        inflated_.append(block, sizeof block - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;
        }
    }
    const bool trailing = stream.avail_in > 0;
    inflateEnd(&stream);
    if (status == Z_STREAM_END) {
        return trailing ? Fail(Problem::Damaged, "bytes follow the end of the record", error)
                        : true;
    }
    if (status == Z_OK || status == Z_BUF_ERROR) {
        return Fail(Problem::Truncated,
                    "the record is cut short (its compressed stream does not end)", error);
    }
    return Fail(Problem::Damaged, "the record's compressed stream is damaged", error);
}

bool ReplayFile::Split(std::string& error) {
    const std::string_view all = inflated_;
    std::size_t at = 0;
    while (at < all.size()) {
        if (all.size() - at < kRecordHeader) {
            return Fail(Problem::Truncated, "the last call's record is cut short", error);
        }
        const auto id = static_cast<std::uint16_t>(static_cast<unsigned char>(all[at]) |
                                                   static_cast<unsigned char>(all[at + 1]) << 8);
        const std::uint32_t size = ReadU32(all, at + 2);
        if (id == 0 || id > kLastCall) {
            return Fail(Problem::Damaged,
                        "call " + std::to_string(records_.size()) + " has an unknown id " +
                            std::to_string(id),
                        error);
        }
        if (all.size() - at - kRecordHeader < size) {
            return Fail(Problem::Truncated, "the last call's record is cut short", error);
        }
        records_.push_back({static_cast<ReplayCall>(id), all.substr(at + kRecordHeader, size)});
        at += kRecordHeader + size;
    }
    if (records_.empty() || records_.front().call != ReplayCall::Create) {
        return Fail(Problem::Damaged, "the record does not start with the module's options", error);
    }
    for (std::size_t i = 1; i < records_.size(); ++i) {
        if (records_[i].call == ReplayCall::Create ||
            (records_[i].call == ReplayCall::Destroy && i + 1 != records_.size())) {
            return Fail(Problem::Damaged,
                        "call " + std::to_string(i) + " starts or ends the module mid-session",
                        error);
        }
    }
    if (records_.back().call != ReplayCall::Destroy) {
        return Fail(Problem::Truncated, "the record stops before the module was destroyed", error);
    }
    return true;
}

}  // namespace orrin::replay
