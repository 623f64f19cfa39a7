#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Veranto::Extensions {

// Small list and map helpers shared by the controllers.
struct ListExtensions {
    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    template <class T>
    static void Swap(std::vector<T>& list, size_t indexA, size_t indexB) {
        if (indexA < list.size() && indexB < list.size()) {
            std::swap(list[indexA], list[indexB]);
        }
    }

    // The first element with the largest key, counting only keys above 0; the empty value of T
    // when no key is above 0. The key may be an integer or a double.
    template <class T, class KeySelector>
    static T MaxByOrDefault(const std::vector<T>& list, KeySelector key) {
        const T* best = nullptr;
        decltype(key(std::declval<const T&>())) bestKey{};
        for (const T& element : list) {
            auto candidate = key(element);
            if (candidate > 0 && (best == nullptr || candidate > bestKey)) {
                best = &element;
                bestKey = candidate;
            }
        }
        return best != nullptr ? *best : T{};
    }

    template <class Map, class Key>
    static typename Map::mapped_type GetValueOrDefault(const Map& map, const Key& key) {
        auto found = map.find(key);
        return found != map.end() ? found->second : typename Map::mapped_type{};
    }
};

}  // namespace Veranto::Extensions
