#pragma once

#include <cstdint>
#include <vector>

#include "orrin/orrin.h"
#include "platform/render/Mesh.h"
#include "platform/render/ResourceIds.h"
#include "platform/render/Texture.h"

namespace orrin::platform {

class Camera;
class LineRenderer;
class Material;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Player;
class RawImage;
class RectTransform;
class Scene;
class SceneObject;
class Text;
class Image;
class UiPolyline;

// Makes the frame's picture as a host draws it: the cameras, what each of them sees, the meshes
// and textures that are new or changed, and the interface on top. The walk over the scenes that
// finds what draws is kept while the hierarchy stands (nothing activated, enabled, added,
// destroyed or moved under another parent); each call then only reads the values of what it
// found. Every buffer is kept from call to call, so a steady frame allocates nothing.
class RenderListBuilder {
public:
    RenderListBuilder();
    RenderListBuilder(const RenderListBuilder&) = delete;
    RenderListBuilder& operator=(const RenderListBuilder&) = delete;

    // The picture of the player's last frame, valid until the next call. Empty before the first
    // frame.
    const orrin_render_list& Build(Player& player);

private:
    struct MeshDrawable {
        const MeshRenderer* renderer;
        const MeshFilter* filter;
    };
    struct ElementDrawable {
        const SceneObject* object;
        const RectTransform* rect;
        const Image* image;
        const RawImage* rawImage;
        const Text* text;
        const UiPolyline* polyline;
    };

    void Clear();
    bool FoundIsCurrent(const Player& player) const;
    void Find(const Player& player);
    void FindIn(const SceneObject& object);
    void FindElement(const SceneObject& object, const RectTransform* rect);

    void AddCamera(const Camera& camera, double now);
    void AddItem(const MeshDrawable& drawable);
    void AddLine(const LineRenderer& line);
    void AddParticles(const ParticleSystem& particles, double now);
    void AddLabel(const Text& text);
    void AddElement(const ElementDrawable& drawable);
    void AddMeshData(const Mesh& mesh, int32_t id);
    int32_t TextureId(const std::shared_ptr<Texture>& texture);
    orrin_render_material MaterialOf(const Material& material);
    void PointPointers();

    orrin_render_list list_{};

    // What the last walk found, and the hierarchy it was found in.
    uint64_t foundVersion_ = 0;
    const Scene* foundScene_ = nullptr;
    size_t foundSceneCount_ = 0;
    std::vector<const Camera*> cameras_;
    std::vector<MeshDrawable> meshes_;
    std::vector<const LineRenderer*> lines_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<const Text*> labels_;
    std::vector<ElementDrawable> elements_;

    // The list's arrays. Points are kept apart and the pointers into them set once everything
    // is in, since the point buffers grow while the list is made.
    std::vector<orrin_render_camera> cameraOut_;
    std::vector<orrin_render_item> itemOut_;
    std::vector<orrin_render_line> lineOut_;
    std::vector<size_t> lineStarts_;
    std::vector<orrin_render_particles> particleOut_;
    std::vector<size_t> particleStarts_;
    std::vector<orrin_render_label> labelOut_;
    std::vector<orrin_render_mesh> meshOut_;
    std::vector<orrin_render_texture> textureOut_;
    std::vector<int32_t> releasedMeshes_;
    std::vector<int32_t> releasedTextures_;
    std::vector<orrin_render_element> elementOut_;
    std::vector<size_t> elementLineStarts_;
    std::vector<float> linePoints_;
    std::vector<float> particlePoints_;
    std::vector<float> elementPoints_;

    ResourceIds<Mesh> meshIds_;
    ResourceIds<Texture> textureIds_;
};

}  // namespace orrin::platform
