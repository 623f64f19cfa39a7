#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <simdjson.h>

namespace orrin::platform {

// One parsed JSON text. A host text is parsed once, and every reading of it (the type probe, the
// full record) walks the same parse. The document keeps its parser and its copy buffer between
// texts, so a module that re-parses into one document message after message stops allocating
// once the buffers have grown to its usual message size.
//
// Limits, because the text comes from outside: nesting deeper than kMaxDepth arrays and objects
// fails (the parser counts depth without recursing, so 10,000 nested arrays fail as fast as they
// scan), text longer than kMaxTextBytes is refused before anything is allocated, and the text must
// be valid UTF-8 JSON. After a text larger than kRetainedBytes the next, smaller text gives the
// memory back, so one huge message does not pin a dozen times its size for the module's life.
class JsonDocument {
public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxTextBytes = std::size_t{8} * 1024 * 1024;
    static constexpr std::size_t kRetainedBytes = std::size_t{1024} * 1024;

    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Parses `text` in place of whatever was parsed before; every element taken from the earlier
    // parse is invalid afterwards. On failure ok() is false and error() says why.
    bool Parse(std::string_view text);

    bool ok() const { return ok_; }
    // Why the last Parse failed; empty after a success.
    const std::string& error() const { return error_; }
    // The root value of the last successful parse. Only meaningful while ok() is true.
    simdjson::dom::element root() const { return root_; }

private:
    bool Fail(std::string why);
    // Sizes the copy buffer, the parser and its document for a text of this size: grown with
    // some headroom when too small, cut back when far larger than needed (see kRetainedBytes).
    bool Reserve(std::size_t textSize);

    simdjson::dom::parser parser_;
    // The text plus the zeroed padding the parser reads past the end.
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferCapacity_ = 0;
    simdjson::dom::element root_;
    bool ok_ = false;
    std::string error_ = "nothing parsed yet";
};

}  // namespace orrin::platform
