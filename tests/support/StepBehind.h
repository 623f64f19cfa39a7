#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scene/Ref.h"

namespace orrin::testing {

// The step controller behind one of the capture controllers' step references, of the class the
// capture scene builds there. A reference to another class fails the test.
template <class Step, class Role>
Step& StepBehind(const platform::Ref<Role>& role) {
    Role* held = role.get();
    if (held == nullptr || !held->template IsA<Step>()) {
        ADD_FAILURE() << "the step reference does not hold the step the scene builds";
        std::abort();
    }
    return static_cast<Step&>(*held);
}

}  // namespace orrin::testing
