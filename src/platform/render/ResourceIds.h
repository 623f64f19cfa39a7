#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orrin::platform {

// Numbers the shared data a renderer uploads (meshes, textures) for a host that keeps its own
// copies: each resource gets an id the first time it is drawn, its data goes out when the id is
// new or the resource's version moved since it last went out, and an id is released once its
// resource is gone. Lookups by address allocate nothing; only a resource seen for the first time
// adds an entry.
template <class T>
class ResourceIds {
public:
    struct Use {
        int32_t id = 0;
        bool send = false;  // new or changed: its data goes with this frame
    };

    // The id of `resource` and whether its data must be sent. An address that a freed resource
    // had and a new one took is a new resource: the old id is released into `released`.
    Use Take(const std::shared_ptr<T>& resource, std::vector<int32_t>& released) {
        const T* key = resource.get();
        auto found = entries_.find(key);
        if (found != entries_.end() && found->second.alive.expired()) {
            released.push_back(found->second.id);
            entries_.erase(found);
            found = entries_.end();
        }
        if (found == entries_.end()) {
            found = entries_.emplace(key, Entry{resource, nextId_++, 0}).first;
        }
        Entry& entry = found->second;
        const uint32_t version = resource->version();
        const bool send = !entry.sent || entry.version != version;
        entry.version = version;
        entry.sent = true;
        return {entry.id, send};
    }

    // Releases the ids of resources that no longer exist.
    void Sweep(std::vector<int32_t>& released) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.alive.expired()) {
                released.push_back(it->second.id);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<T> alive;
        int32_t id = 0;
        uint32_t version = 0;
        bool sent = false;
    };

    std::unordered_map<const T*, Entry> entries_;
    int32_t nextId_ = 1;
};

}  // namespace orrin::platform
