#pragma once

#include <string_view>

// Outside the module's namespaces on purpose: the compiler leaves out of a type's name the
// namespaces it shares with the function that asks, and the message should name it in full.
namespace orrin_type_name {

template <class T>
constexpr std::string_view Of() {
    // The compiler writes the template argument into the function's own name:
    // "... Of() [with T = orrin::platform::Text; ...]" (or "[T = ...]").
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t begin = function.find(marker) + marker.size();
    constexpr size_t end = function.find_first_of(";]", begin);
    return function.substr(begin, end - begin);
}

}  // namespace orrin_type_name

namespace orrin::platform {

// The name of type T as the compiler spells it ("orrin::platform::Text"), for messages about a
// fault: no type information is asked for at run time.
template <class T>
constexpr std::string_view TypeName() {
    return orrin_type_name::Of<T>();
}

}  // namespace orrin::platform
