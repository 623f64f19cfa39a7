#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrin::sim {

// A small JSON writer for the simulator's own outputs (transcript lines, messages to the
// module). Commas and nesting are tracked; numbers are the shortest text that reads back exactly,
// so equal values always give equal text.
class JsonText {
public:
    JsonText& BeginObject();
    JsonText& EndObject();
    JsonText& BeginArray();
    JsonText& EndArray();
    JsonText& Key(std::string_view key);
    JsonText& String(std::string_view text);
    JsonText& Int(std::int64_t value);
    JsonText& Number(double value);
    JsonText& Bool(bool value);
    JsonText& Null();

    const std::string& str() const { return text_; }
    void Clear();

    static void AppendEscaped(std::string& out, std::string_view text);
    // Non-finite values have no JSON form and are written as null.
    static void AppendNumber(std::string& out, double value);

private:
    void BeforeValue();

    std::string text_;
    // Per open container: whether it holds nothing yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};

}  // namespace orrin::sim
