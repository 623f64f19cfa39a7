#include "platform/json/JsonDocument.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace orrin::platform {
namespace {

// What the first messages need without growing: the usual host message is a few hundred bytes.
constexpr std::size_t kInitialCapacity = 4096;

// A quarter of headroom, so texts that creep up in size don't reallocate one after another; big
// texts past kRetainedBytes get exactly their size, as they are rare and given back soon.
std::size_t CapacityFor(std::size_t textSize) {
    const std::size_t roomy = textSize + textSize / 4;
    return std::max(kInitialCapacity,
                    std::min(roomy, std::max(textSize, JsonDocument::kRetainedBytes)));
}

const char* Describe(simdjson::error_code code) {
    switch (code) {
        case simdjson::EMPTY:
            return "the text is empty";
        case simdjson::DEPTH_ERROR:
            return "the text nests arrays and objects deeper than 64 levels";
        case simdjson::UTF8_ERROR:
            return "the text is not valid UTF-8";
        case simdjson::MEMALLOC:
            return "out of memory while parsing";
        case simdjson::CAPACITY:
            return "the text is too large";
        case simdjson::UNCLOSED_STRING:
            return "the text is not JSON: a string is not closed";
        case simdjson::STRING_ERROR:
            return "the text is not JSON: a string holds an invalid escape or control character";
        case simdjson::NUMBER_ERROR:
            return "the text is not JSON: a number is malformed or out of range";
        default:
            return "the text is not JSON";
    }
}

}  // namespace

JsonDocument::JsonDocument() {
    // A failure here is not final: Reserve tries again when a text arrives.
    (void)Reserve(0);
}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text) {
    ok_ = false;
    root_ = simdjson::dom::element();
    if (text.size() > kMaxTextBytes) {
        return Fail("the text is " + std::to_string(text.size()) + " bytes long, more than the " +
                    std::to_string(kMaxTextBytes) + " a message may have");
    }
    if (!Reserve(text.size())) {
        return Fail(Describe(simdjson::MEMALLOC));
    }
    if (!text.empty()) {
        std::memcpy(buffer_.get(), text.data(), text.size());
    }
    std::memset(buffer_.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);

    simdjson::dom::element root;
    // The buffer is padded, so the parser has no reason to copy the text once more.
    const simdjson::error_code code = parser_.parse(buffer_.get(), text.size(), false).get(root);
    if (code != simdjson::SUCCESS) {
        return Fail(Describe(code));
    }
    root_ = root;
    ok_ = true;
    error_.clear();
    return true;
}

bool JsonDocument::Fail(std::string why) {
    ok_ = false;
    error_ = std::move(why);
    return false;
}

bool JsonDocument::Reserve(std::size_t textSize) {
    const bool shrink = textSize <= kRetainedBytes;
    const auto unfit = [&](std::size_t have) {
        return have == 0 || have < textSize || (shrink && have > kRetainedBytes);
    };
    const std::size_t capacity = CapacityFor(textSize);

    if (!buffer_ || unfit(bufferCapacity_)) {
        buffer_.reset();  // let the old one go before asking for the new one
        buffer_.reset(new (std::nothrow) char[capacity + simdjson::SIMDJSON_PADDING]);
        bufferCapacity_ = buffer_ ? capacity : 0;
        if (!buffer_) {
            return false;
        }
    }
    // The parser would grow these on its own, but only to the exact size and without the depth
    // limit on its first allocation, and it never shrinks them.
    if (unfit(parser_.capacity()) || parser_.max_depth() != kMaxDepth) {
        if (parser_.allocate(capacity, kMaxDepth) != simdjson::SUCCESS) {
            return false;
        }
    }
    if (unfit(parser_.doc.capacity())) {
        if (parser_.doc.allocate(capacity) != simdjson::SUCCESS) {
            return false;
        }
    }
    return true;
}

}  // namespace orrin::platform
