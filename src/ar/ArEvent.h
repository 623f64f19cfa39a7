#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace orrin::ar {

// A framework notification: listeners are called in the order they subscribed. A listener may
// subscribe or unsubscribe (itself or others) while the event is being raised: the raise walks
// the listeners present when it began and skips any that left in the meantime, so a listener
// that unsubscribes is never called again.
template <class Args>
class ArEvent {
public:
    using Listener = std::function<void(const Args&)>;
    // 0 is never handed out, so a token member can start at 0 for "not subscribed".
    using Token = uint64_t;

    Token Subscribe(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->token = nextToken_++;
        entry->listener = std::move(listener);
        entries_.push_back(entry);
        return entry->token;
    }

    // Unknown tokens (and 0) are ignored.
    void Unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }

    size_t listenerCount() const { return entries_.size(); }

    void Raise(const Args& args) const {
        if (entries_.empty()) {
            return;
        }
        // The copy keeps each entry (and its function) alive while it runs, even if it
        // unsubscribes itself. A few are copied on the stack: events raised every frame do not
        // allocate.
        if (entries_.size() <= kInlineListeners) {
            std::array<std::shared_ptr<Entry>, kInlineListeners> snapshot;
            std::copy(entries_.begin(), entries_.end(), snapshot.begin());
            Notify(std::span<const std::shared_ptr<Entry>>(snapshot.data(), entries_.size()), args);
        } else {
            const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
            Notify(snapshot, args);
        }
    }

private:
    static constexpr size_t kInlineListeners = 8;

    struct Entry {
        Token token = 0;
        Listener listener;
        bool live = true;
    };

    static void Notify(std::span<const std::shared_ptr<Entry>> snapshot, const Args& args) {
        for (const auto& entry : snapshot) {
            if (entry->live) {
                entry->listener(args);
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

}  // namespace orrin::ar
