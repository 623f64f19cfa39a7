#pragma once

#include <memory>

namespace orrin::bench {

// The anchor of the frame benchmark: a plain interface with one virtual hook. Its one
// implementation lives in another file, so the compiler cannot see through the calls.
struct PlainHook {
    virtual ~PlainHook() = default;
    virtual void Update() = 0;
};

std::unique_ptr<PlainHook> MakeEmptyPlainHook();

}  // namespace orrin::bench
