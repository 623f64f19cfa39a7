#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "orrin/orrin.h"

namespace orrin::render {

// The meshes a host keeps between frames: each taken when a render list sends it, dropped when a
// list releases it.
class MeshStore {
public:
    struct Mesh {
        std::vector<float> positions;  // (x, y, z) per vertex, object space
        std::vector<int32_t> indices;
    };

    // Takes the list's new and changed meshes and forgets the released ones.
    void Take(const orrin_render_list& list);
    // The mesh of that id, or nullptr for one never sent (or released).
    const Mesh* Find(int32_t id) const;
    size_t size() const { return meshes_.size(); }

private:
    std::map<int32_t, Mesh> meshes_;
};

}  // namespace orrin::render
