#pragma once

#include <simdjson.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/CaptureView.h"
#include "support/ObjectView.h"
#include "support/UiView.h"

namespace orrin::testing {

// Reads the texts of orrin_inspect into their records, every member as orrin.h documents it. A
// member that is missing or of another type is an error naming it ("ui[3].alpha"): a test reads
// what the module wrote, never a default standing in for a member it stopped writing.
class SnapshotReader {
public:
    bool ReadUi(std::string_view json, UiView& view);
    // Leaves `view` empty for the null that stands for "not in the AR capture".
    bool ReadCapture(std::string_view json, std::optional<CaptureView>& view);
    bool ReadObjects(std::string_view json, ObjectsView& view);

    // Why the last read failed.
    const std::string& error() const { return error_; }
    // The members of the last text read that no record took, by path ("aim.green"): what the
    // module writes that the records have yet to learn.
    std::vector<std::string> Unread() const;

private:
    bool Parse(std::string_view json, simdjson::dom::element& root);
    // A snapshot that is one list of records under `member`, each read by readItem.
    template <class Item, class ReadItem>
    bool ReadList(std::string_view json, const char* member, std::vector<Item>& items,
                  ReadItem readItem);

    simdjson::dom::parser parser_;
    std::string text_;
    bool parsed_ = false;
    simdjson::dom::element root_;
    std::string error_;
    std::set<std::string> read_;
};

}  // namespace orrin::testing
