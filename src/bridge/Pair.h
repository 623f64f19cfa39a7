#pragma once

#include <utility>

namespace Veranto::Tools {

// Two results of one operation, such as a pose and the object that was hit.
template <class T, class V>
struct Pair {
    T Item1;
    V Item2;

    Pair(T item1, V item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}
};

}  // namespace Veranto::Tools
