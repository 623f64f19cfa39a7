#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orrin::platform {

// A list of handlers that an interface element calls in the order they were added (a button's
// clicks, a scroll list's events). Handlers may add or remove handlers, or destroy the element
// that raised the event, while they run: each call walks a copy of the list taken when it began,
// so every handler that was listening at that moment runs exactly once.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    // The id to remove the handler with later; 0 (and nothing added) for an empty handler.
    ListenerId AddListener(Handler handler) {
        if (!handler) {
            return 0;
        }
        const ListenerId id = nextId_++;
        listeners_.emplace_back(id, std::move(handler));
        return id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) {
            return;
        }
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<ListenerId, Handler>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace orrin::platform
