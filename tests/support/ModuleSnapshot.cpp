/*
 * Turns the text of an orrin_inspect query into records a test can compare. The public readers go
 * through one template that fetches the text, hands it to a fresh SnapshotReader and returns
 * whatever was read. Problems are reported as non-fatal gtest failures, so the test goes on with a
 * partly filled or empty record.
 */
#include "support/ModuleSnapshot.h"

#include <gtest/gtest.h>

#include "support/SnapshotReader.h"

namespace orrin::testing {

namespace {

// Enough of the text to place the member at fault; a whole "ui" snapshot runs to pages.
constexpr size_t kQuotedCharacters = 600;

template <class View, class Read>
View ReadSnapshot(orrin_module* module, const char* query, Read read) {
    // A refused query gives an empty text, which is no JSON either, so one refusal shows up as two
    // failures: the status in Text and the read here.
    const std::string text = ModuleSnapshot::Text(module, query);
    SnapshotReader reader;
    View view;
    if (!(reader.*read)(text, view)) {
        ADD_FAILURE() << "the \"" << query << "\" snapshot: " << reader.error() << "\n"
                      << text.substr(0, kQuotedCharacters);
    }
    // The records own their strings, so the view stays valid after the reader and its parser are
    // gone.
    return view;
}

}  // namespace

std::string ModuleSnapshot::Text(orrin_module* module, const char* query) {
    const char* json = nullptr;
    EXPECT_EQ(orrin_inspect(module, query, &json), ORRIN_OK) << query;
    return json != nullptr ? json : "";
}

UiView ModuleSnapshot::Ui(orrin_module* module) {
    return ReadSnapshot<UiView>(module, "ui", &SnapshotReader::ReadUi);
}

std::optional<CaptureView> ModuleSnapshot::Capture(orrin_module* module) {
    return ReadSnapshot<std::optional<CaptureView>>(module, "capture",
                                                    &SnapshotReader::ReadCapture);
}

ObjectsView ModuleSnapshot::Objects(orrin_module* module) {
    return ReadSnapshot<ObjectsView>(module, "objects", &SnapshotReader::ReadObjects);
}

}  // namespace orrin::testing
