#include "platform/scene/Ref.h"

#include <cstdio>
#include <cstdlib>

namespace orrin::platform {

void AbortOnDeadRef(std::string_view typeName, bool wasDestroyed) {
    std::fprintf(stderr, "Ref<%.*s> followed %s\n", static_cast<int>(typeName.size()),
                 typeName.data(),
                 wasDestroyed ? "after its target was destroyed" : "while it has no target");
    std::fflush(stderr);
    std::abort();
}

}  // namespace orrin::platform
