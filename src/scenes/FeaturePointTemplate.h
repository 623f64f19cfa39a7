#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// The short-lived marker the development builds flash at each tracked feature point.
class FeaturePointTemplate {
public:
    static constexpr std::string_view kName = "FeaturePointMarker";
    static void Register(platform::Player& player);
};

}  // namespace orrin
