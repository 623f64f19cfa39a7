/*
 * Hands out a hook that does nothing, as a base pointer the caller owns.
 */
#include "support/PlainHooks.h"

namespace orrin::bench {

namespace {
struct EmptyPlainHook : PlainHook {
    void Update() override {}
};
}  // namespace

std::unique_ptr<PlainHook> MakeEmptyPlainHook() {
    return std::make_unique<EmptyPlainHook>();
}

}  // namespace orrin::bench
