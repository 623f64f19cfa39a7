// Pose is small enough to live entirely in its header; this unit keeps the
// one-source-per-type layout and checks that the header stands on its own.
#include "platform/math/Pose.h"
