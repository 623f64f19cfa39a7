#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Ref.h"

namespace orrin::platform {
class Player;
}

namespace orrin {

// The references a component's scene must set, checked once when it wakes: the names of those
// left unset go into one error line, so a miswired scene says what it lacks instead of failing
// later at some use.
class WiringCheck {
public:
    explicit WiringCheck(std::string_view owner);

    template <class T>
    WiringCheck& Require(const platform::Ref<T>& reference, std::string_view name) {
        if (!reference) {
            AddMissing(name);
        }
        return *this;
    }

    // Logs the error line when something is missing; true when nothing is.
    bool Report(platform::Player& player) const;

private:
    void AddMissing(std::string_view name);

    std::string line_;
    bool missing_ = false;
};

}  // namespace orrin
