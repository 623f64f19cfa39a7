/*
 * Keeps component pointers in the order they were added and finds any of them without searching,
 * because each component stores its own index, negative while unlisted.
 */
#include "platform/runtime/FrameList.h"

#include "platform/scene/Component.h"

namespace orrin::platform {

void FrameList::Add(Component& component) {
    if (component.*slot_ >= 0) {
        return;
    }
    component.*slot_ = static_cast<int>(entries_.size());
    entries_.push_back(&component);
}

void FrameList::Remove(Component& component) {
    int slot = component.*slot_;
    if (slot < 0) {
        return;
    }
    entries_[static_cast<size_t>(slot)] = nullptr;
    component.*slot_ = -1;
    hasGaps_ = true;
}

bool FrameList::Contains(const Component& component) const {
    return component.*slot_ >= 0;
}

void FrameList::Compact() {
    if (!hasGaps_) {
        return;
    }
    size_t kept = 0;
    for (Component* entry : entries_) {
        if (entry != nullptr) {
            entry->*slot_ = static_cast<int>(kept);
            // kept never passes the read position, so no unread entry is overwritten: [A, null, C]
            // becomes [A, C], and C's slot goes from 2 to 1.
            entries_[kept++] = entry;
        }
    }
    entries_.resize(kept);
    hasGaps_ = false;
}

void FrameList::Clear() {
    for (Component* entry : entries_) {
        if (entry != nullptr) {
            // Without this reset a later Add would take the component for listed and skip it.
            entry->*slot_ = -1;
        }
    }
    entries_.clear();
    hasGaps_ = false;
}

}  // namespace orrin::platform
