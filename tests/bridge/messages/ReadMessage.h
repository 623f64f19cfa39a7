#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/json/JsonDocument.h"

namespace orrin::testing {

template <class Record>
using ReadFunction = bool (*)(const platform::JsonDocument&, Record&, std::string&);

// Parses `text` and reads it into `out` with `read`; the error, empty on success. A text that does
// not parse goes to the reader all the same, as a receiver's failed parse would.
template <class Record>
std::string ReadMessage(ReadFunction<Record> read, std::string_view text, Record& out) {
    platform::JsonDocument document;
    document.Parse(text);
    std::string error;
    const bool ok = read(document, out, error);
    EXPECT_EQ(ok, error.empty()) << error;
    return error;
}

}  // namespace orrin::testing
