#pragma once

#include <cstddef>
#include <vector>

namespace orrin::platform {

class Component;

// A list of components that one frame phase visits. Entries are only ever appended or set to
// null while a phase runs, so a phase that walks the first `size()` entries sees exactly the
// components that were present when it began; Compact closes the gaps between frames. Each
// component remembers its slot in the list through the member pointer given here.
class FrameList {
public:
    explicit FrameList(int Component::*slot) : slot_(slot) {}

    void Add(Component& component);
    void Remove(Component& component);
    bool Contains(const Component& component) const;
    size_t size() const { return entries_.size(); }
    Component* operator[](size_t index) const { return entries_[index]; }
    void Compact();
    void Clear();

private:
    std::vector<Component*> entries_;
    int Component::*slot_;
    bool hasGaps_ = false;
};

}  // namespace orrin::platform
