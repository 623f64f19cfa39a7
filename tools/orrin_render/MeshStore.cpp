#include "orrin_render/MeshStore.h"

namespace orrin::render {

void MeshStore::Take(const orrin_render_list& list) {
    for (int32_t i = 0; i < list.mesh_count; ++i) {
        const orrin_render_mesh& sent = list.meshes[i];
        Mesh& mesh = meshes_[sent.id];
        mesh.positions.assign(sent.positions, sent.positions + 3 * sent.vertex_count);
        mesh.indices.assign(sent.indices, sent.indices + sent.index_count);
    }
    for (int32_t i = 0; i < list.released_mesh_count; ++i) {
        meshes_.erase(list.released_meshes[i]);
    }
}

const MeshStore::Mesh* MeshStore::Find(int32_t id) const {
    const auto found = meshes_.find(id);
    return found != meshes_.end() ? &found->second : nullptr;
}

}  // namespace orrin::render
