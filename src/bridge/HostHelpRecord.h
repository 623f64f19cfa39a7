#pragma once

#include <string>

namespace orrin {

// The last help the module asked the host to show or hide. The request itself reaches no host
// method, so hosts that draw their own help read it back through inspection.
struct HostHelpRecord {
    bool requested = false;
    std::string type;
    bool shown = false;
};

}  // namespace orrin
