#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace orrin::platform {

class Component;

// What a component lookup compares instead of asking the language's type information: every
// component class that lookups name carries a descriptor holding the chain of its ancestors,
// from Component down to itself. A component of class C is a T exactly when C's chain holds T's
// descriptor at T's depth, so the question costs one load and one compare however deep the
// classes go.
//
// A class joins by writing ORRIN_COMPONENT_TYPE(ClassName) in its body. Its parent in the chain
// is found, not written: it is the nearest ancestor that joined too, so the chain cannot be
// declared wrong. A class that did not join still gets a descriptor of its own when it is added
// to an object; it only cannot be asked for by a lookup unless it is final, since its own
// subclasses would skip it.
struct ComponentType {
    static constexpr int kMaxDepth = 8;

    int depth = 0;
    // chain[depth] is this descriptor; the entries past it are null.
    std::array<const ComponentType*, kMaxDepth> chain{};
};

namespace component_type_detail {

template <class T>
struct Tag {
    using type = T;
};

// A class unrelated to every component: asking for the nearest base "for it" lets a class's own
// entry take part, which tells whether the class joined.
struct Unrelated {};

}  // namespace component_type_detail

// Each joining class adds one overload, found through argument-dependent lookup on a pointer to
// any class below it. Overload resolution prefers the conversion to the most derived base, so
// the best match is the nearest joined ancestor; a class's own entry steps aside when the
// question is about the class itself.
// clang-format off
#define ORRIN_COMPONENT_TYPE(Self)                                                           \
    template <class Asking>                                                                  \
        requires(!std::is_same_v<Asking, Self>)                                              \
    friend constexpr ::orrin::platform::component_type_detail::Tag<Self>                     \
    NearestComponentBase(const Self*, const Asking*) {                                       \
        return {};                                                                           \
    }
// clang-format on

namespace component_type_detail {

template <class T>
using NearestBase = typename decltype(NearestComponentBase(static_cast<const T*>(nullptr),
                                                           static_cast<const T*>(nullptr)))::type;

template <class T>
inline constexpr bool kJoined = std::is_same_v<typename decltype(NearestComponentBase(
                                                   static_cast<const T*>(nullptr),
                                                   static_cast<const Unrelated*>(nullptr)))::type,
                                               T>;

template <class T>
constexpr ComponentType Make(const ComponentType* self);

}  // namespace component_type_detail

// The descriptor of class T. Constant data: no registration, no start-up order to respect.
template <class T>
inline constexpr ComponentType componentTypeOf =
    component_type_detail::Make<T>(&componentTypeOf<T>);

namespace component_type_detail {

template <class T>
constexpr ComponentType Make(const ComponentType* self) {
    ComponentType made;
    if constexpr (!std::is_same_v<T, Component>) {
        const ComponentType& parent = componentTypeOf<NearestBase<T>>;
        made.depth = parent.depth + 1;
        made.chain = parent.chain;
    }
    if (made.depth >= ComponentType::kMaxDepth) {
        throw "component classes nest deeper than ComponentType::kMaxDepth";
    }
    made.chain[static_cast<size_t>(made.depth)] = self;
    return made;
}

}  // namespace component_type_detail

// Whether a component whose class has descriptor `type` is a T or derived from T.
template <class T>
bool ComponentTypeIs(const ComponentType& type) {
    static_assert(std::is_final_v<T> || component_type_detail::kJoined<T>,
                  "a component class that lookups ask for needs ORRIN_COMPONENT_TYPE(ClassName) "
                  "in its body (or must be final)");
    constexpr const ComponentType& wanted = componentTypeOf<T>;
    return type.chain[static_cast<size_t>(wanted.depth)] == &wanted;
}

}  // namespace orrin::platform
