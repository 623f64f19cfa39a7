#pragma once

#include <optional>
#include <string>

#include "orrin/orrin.h"
#include "support/CaptureView.h"
#include "support/ObjectView.h"
#include "support/UiView.h"

namespace orrin::testing {

// The module as a test sees it through orrin_inspect: the "ui", "capture" and "objects"
// snapshots read into records. A refused inspection, or a text that does not read as documented,
// fails the test with the member at fault and the start of the text.
class ModuleSnapshot {
public:
    // The text of any query, "" when the module refuses it.
    static std::string Text(orrin_module* module, const char* query);
    static UiView Ui(orrin_module* module);
    // Empty outside the AR capture.
    static std::optional<CaptureView> Capture(orrin_module* module);
    static ObjectsView Objects(orrin_module* module);
};

}  // namespace orrin::testing
