#pragma once

#include <string>

#include "ar/ArTypes.h"

namespace orrin::ar {

// Identifiers as the framework writes them, and the ones the AR layer makes for its own
// trackables (anchors), which never come from the host.
class TrackableIds {
public:
    // Two groups of 16 upper-case hexadecimal digits, high then low:
    // "0000000000000001-00000000000000AB".
    static std::string ToString(TrackableId id);
    // A fresh identifier for a trackable the AR layer creates itself; distinct within the
    // current player.
    static TrackableId NewLocal();
};

}  // namespace orrin::ar
