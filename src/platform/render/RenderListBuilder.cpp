#include "platform/render/RenderListBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/input/Screen.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPolyline.h"

namespace orrin::platform {

// The list hands out the engine's own arrays of points, uv and indices as floats and ints.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Vec2) == 2 * sizeof(float));
static_assert(sizeof(int) == sizeof(int32_t));

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

void CopyMatrix(const Matrix4x4& matrix, float out[16]) {
    std::memcpy(out, matrix.m.data(), 16 * sizeof(float));
}

void CopyColor(const Color& color, float out[4]) {
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

void PushPoint(std::vector<float>& points, Vec3 point) {
    points.push_back(point.x);
    points.push_back(point.y);
    points.push_back(point.z);
}

// Whether the object draws at all: live, and active with its parents.
bool Shown(const SceneObject& object) {
    return !object.IsDestroyed() && object.activeInHierarchy();
}

template <class T>
const T* Live(const SceneObject& object) {
    const T* component = object.GetComponent<T>();
    return component != nullptr && component->enabled() ? component : nullptr;
}

int32_t FillMethodOf(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return ORRIN_FILL_HORIZONTAL;
        case FillMethod::Vertical:
            return ORRIN_FILL_VERTICAL;
        case FillMethod::Radial360:
            return ORRIN_FILL_RADIAL_360;
    }
    return ORRIN_FILL_RADIAL_360;
}

int32_t AlignmentOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return ORRIN_TEXT_LEFT;
        case TextAlignment::Center:
            return ORRIN_TEXT_CENTER;
        case TextAlignment::Right:
            return ORRIN_TEXT_RIGHT;
    }
    return ORRIN_TEXT_LEFT;
}

}  // namespace

RenderListBuilder::RenderListBuilder() {
    Clear();
}

const orrin_render_list& RenderListBuilder::Build(Player& player) {
    Clear();
    list_.frame = player.frameCount();
    list_.screen_width = Screen::width();
    list_.screen_height = Screen::height();
    if (player.frameCount() == 0) {
        return list_;
    }
    if (!FoundIsCurrent(player)) {
        Find(player);
    }
    const double now = player.time();
    for (const Camera* camera : cameras_) {
        AddCamera(*camera, now);
    }
    for (const ElementDrawable& element : elements_) {
        AddElement(element);
    }
    meshIds_.Sweep(releasedMeshes_);
    textureIds_.Sweep(releasedTextures_);
    PointPointers();
    return list_;
}

void RenderListBuilder::Clear() {
    list_ = orrin_render_list{};
    list_.struct_size = static_cast<int32_t>(sizeof(orrin_render_list));
    cameraOut_.clear();
    itemOut_.clear();
    lineOut_.clear();
    lineStarts_.clear();
    particleOut_.clear();
    particleStarts_.clear();
    labelOut_.clear();
    meshOut_.clear();
    textureOut_.clear();
    releasedMeshes_.clear();
    releasedTextures_.clear();
    elementOut_.clear();
    elementLineStarts_.clear();
    linePoints_.clear();
    particlePoints_.clear();
    elementPoints_.clear();
}

bool RenderListBuilder::FoundIsCurrent(const Player& player) const {
    const Scene* scene = player.activeScene();
    return scene != nullptr && scene == foundScene_ && player.scenes().size() == foundSceneCount_ &&
           scene->hierarchyVersion() == foundVersion_;
}

// Depth first from each root, parents before children: the order the interface is drawn in.
void RenderListBuilder::Find(const Player& player) {
    cameras_.clear();
    meshes_.clear();
    lines_.clear();
    particleSystems_.clear();
    labels_.clear();
    elements_.clear();
    for (const auto& scene : player.scenes()) {
        for (const auto& object : scene->objects()) {
            if (object->transform().parent() == nullptr && Shown(*object)) {
                FindIn(*object);
            }
        }
    }
    const Scene* scene = player.activeScene();
    foundScene_ = scene;
    foundSceneCount_ = player.scenes().size();
    foundVersion_ = scene != nullptr ? scene->hierarchyVersion() : 0;
}

void RenderListBuilder::FindIn(const SceneObject& object) {
    if (const Camera* camera = Live<Camera>(object)) {
        cameras_.push_back(camera);
    }
    if (const MeshRenderer* renderer = Live<MeshRenderer>(object)) {
        if (const MeshFilter* filter = object.GetComponent<MeshFilter>()) {
            meshes_.push_back({renderer, filter});
        }
    }
    if (const LineRenderer* line = Live<LineRenderer>(object)) {
        lines_.push_back(line);
    }
    if (const ParticleSystem* particles = Live<ParticleSystem>(object)) {
        particleSystems_.push_back(particles);
    }
    const RectTransform* rect = object.GetComponentInParent<RectTransform>();
    if (rect != nullptr) {
        FindElement(object, rect);
    } else if (const Text* text = Live<Text>(object)) {
        // A text outside the interface stands in the 3D overlay.
        labels_.push_back(text);
    }
    for (const Transform* child : object.transform().children()) {
        if (Shown(child->gameObject())) {
            FindIn(child->gameObject());
        }
    }
}

void RenderListBuilder::FindElement(const SceneObject& object, const RectTransform* rect) {
    ElementDrawable element{&object,
                            rect,
                            Live<Image>(object),
                            Live<RawImage>(object),
                            Live<Text>(object),
                            Live<UiPolyline>(object)};
    if (element.image != nullptr || element.rawImage != nullptr || element.text != nullptr ||
        element.polyline != nullptr) {
        elements_.push_back(element);
    }
}

void RenderListBuilder::AddCamera(const Camera& camera, double now) {
    orrin_render_camera out{};
    CopyMatrix(camera.worldToCameraMatrix(), out.view);
    CopyMatrix(camera.projectionMatrix(), out.projection);
    out.near_plane = camera.nearClipPlane();
    out.far_plane = camera.farClipPlane();
    const Camera::Rect viewport = camera.pixelRect();
    out.viewport[0] = viewport.x;
    out.viewport[1] = viewport.y;
    out.viewport[2] = viewport.width;
    out.viewport[3] = viewport.height;
    Camera::Rect background;
    if (camera.TryGetBackgroundRect(background)) {
        out.has_background = 1;
        out.background[0] = background.x;
        out.background[1] = background.y;
        out.background[2] = background.width;
        out.background[3] = background.height;
    }

    out.item_first = static_cast<int32_t>(itemOut_.size());
    for (const MeshDrawable& drawable : meshes_) {
        if (camera.DrawsLayer(drawable.renderer->gameObject().layer())) {
            AddItem(drawable);
        }
    }
    out.item_count = static_cast<int32_t>(itemOut_.size()) - out.item_first;

    out.line_first = static_cast<int32_t>(lineOut_.size());
    for (const LineRenderer* line : lines_) {
        if (camera.DrawsLayer(line->gameObject().layer())) {
            AddLine(*line);
        }
    }
    out.line_count = static_cast<int32_t>(lineOut_.size()) - out.line_first;

    out.particles_first = static_cast<int32_t>(particleOut_.size());
    for (const ParticleSystem* particles : particleSystems_) {
        if (camera.DrawsLayer(particles->gameObject().layer())) {
            AddParticles(*particles, now);
        }
    }
    out.particles_count = static_cast<int32_t>(particleOut_.size()) - out.particles_first;

    out.label_first = static_cast<int32_t>(labelOut_.size());
    for (const Text* text : labels_) {
        if (camera.DrawsLayer(text->gameObject().layer())) {
            AddLabel(*text);
        }
    }
    out.label_count = static_cast<int32_t>(labelOut_.size()) - out.label_first;
    cameraOut_.push_back(out);
}

void RenderListBuilder::AddItem(const MeshDrawable& drawable) {
    const std::shared_ptr<Mesh>& mesh = drawable.filter->mesh();
    if (!mesh || mesh->vertexCount() == 0) {
        return;
    }
    static const Material kDefaultMaterial;
    const std::shared_ptr<Material>& material = drawable.renderer->sharedMaterial();
    orrin_render_item item{};
    item.material = MaterialOf(material ? *material : kDefaultMaterial);
    const ResourceIds<Mesh>::Use use = meshIds_.Take(mesh, releasedMeshes_);
    if (use.send) {
        AddMeshData(*mesh, use.id);
    }
    item.mesh_id = use.id;
    CopyMatrix(drawable.renderer->transform().localToWorldMatrix(), item.world);
    item.layer = drawable.renderer->gameObject().layer();
    itemOut_.push_back(item);
}

orrin_render_material RenderListBuilder::MaterialOf(const Material& material) {
    orrin_render_material out{};
    CopyColor(material.color, out.color);
    out.texture_scale[0] = material.mainTextureScale.x;
    out.texture_scale[1] = material.mainTextureScale.y;
    out.texture_offset[0] = material.mainTextureOffset.x;
    out.texture_offset[1] = material.mainTextureOffset.y;
    out.render_queue = material.effectiveRenderQueue();
    out.texture_id = material.mainTexture ? TextureId(material.mainTexture) : 0;
    // Most materials use the default shader, which runs no program: no lookup for them.
    const bool depth =
        material.shader != Material::kDefaultShader &&
        Graphics::FindShader(material.shader) == Graphics::ShaderProgram::DepthToGray;
    if (depth) {
        out.shader = ORRIN_SHADER_DEPTH_COLOR_MAP;
    } else if (out.render_queue >= Material::kTransparentQueue || material.color.a < 1.0f) {
        out.shader = ORRIN_SHADER_TRANSPARENT;
    } else if (out.texture_id != 0) {
        out.shader = ORRIN_SHADER_UNLIT_TEXTURE;
    } else {
        out.shader = ORRIN_SHADER_UNLIT_COLOR;
    }
    return out;
}

void RenderListBuilder::AddMeshData(const Mesh& mesh, int32_t id) {
    orrin_render_mesh out{};
    out.id = id;
    out.version = mesh.version();
    out.vertex_count = mesh.vertexCount();
    out.positions = reinterpret_cast<const float*>(mesh.vertices().data());
    out.normals =
        mesh.normals().empty() ? nullptr : reinterpret_cast<const float*>(mesh.normals().data());
    out.uvs = mesh.uv().empty() ? nullptr : reinterpret_cast<const float*>(mesh.uv().data());
    out.index_count = static_cast<int32_t>(mesh.triangles().size());
    out.indices = mesh.triangles().empty() ? nullptr : mesh.triangles().data();
    meshOut_.push_back(out);
}

int32_t RenderListBuilder::TextureId(const std::shared_ptr<Texture>& texture) {
    if (texture->width() == 0 || texture->height() == 0) {
        return 0;
    }
    const ResourceIds<Texture>::Use use = textureIds_.Take(texture, releasedTextures_);
    if (use.send) {
        const ImageView view = texture->view();
        orrin_render_texture out{};
        out.id = use.id;
        out.version = texture->version();
        out.width = texture->width();
        out.height = texture->height();
        out.format = static_cast<int32_t>(texture->format());
        out.byte_count = view.strides[0] * view.height;
        out.pixels = view.planes[0];
        textureOut_.push_back(out);
    }
    return use.id;
}

void RenderListBuilder::AddLine(const LineRenderer& line) {
    if (line.positionCount() < 2) {
        return;
    }
    orrin_render_line out{};
    lineStarts_.push_back(linePoints_.size());
    if (line.useWorldSpace) {
        for (const Vec3& point : line.positions()) {
            PushPoint(linePoints_, point);
        }
    } else {
        const Matrix4x4 world = line.transform().localToWorldMatrix();
        for (const Vec3& point : line.positions()) {
            PushPoint(linePoints_, world.MultiplyPoint(point));
        }
    }
    out.point_count = line.positionCount();
    out.start_width = line.startWidth;
    out.end_width = line.endWidth;
    CopyColor(line.startColor, out.start_color);
    CopyColor(line.endColor, out.end_color);
    out.loop = line.loop ? 1 : 0;
    out.layer = line.gameObject().layer();
    lineOut_.push_back(out);
}

void RenderListBuilder::AddParticles(const ParticleSystem& particles, double now) {
    float radius = 0.0f;
    if (!particles.TryGetBurstRadius(now, radius)) {
        return;
    }
    const Transform& transform = particles.transform();
    const Vec3 centre = transform.position();
    const Vec3 right = transform.right();
    const Vec3 forward = transform.forward();
    particleStarts_.push_back(particlePoints_.size());
    for (int i = 0; i < particles.burstCount; ++i) {
        const float angle =
            kTwoPi * static_cast<float>(i) / static_cast<float>(particles.burstCount);
        PushPoint(particlePoints_, centre + right * (radius * std::cos(angle)) +
                                       forward * (radius * std::sin(angle)));
    }
    orrin_render_particles out{};
    out.point_count = particles.burstCount;
    out.size = particles.startSize;
    CopyColor(particles.startColor, out.color);
    out.layer = particles.gameObject().layer();
    particleOut_.push_back(out);
}

void RenderListBuilder::AddLabel(const Text& text) {
    if (text.text().empty() || text.color().a <= 0.0f) {
        return;
    }
    orrin_render_label out{};
    out.name = text.gameObject().name().c_str();
    out.text = text.text().c_str();
    const Vec3 position = text.transform().position();
    out.position[0] = position.x;
    out.position[1] = position.y;
    out.position[2] = position.z;
    out.font_size = text.fontSize();
    CopyColor(text.color(), out.color);
    out.layer = text.gameObject().layer();
    labelOut_.push_back(out);
}

void RenderListBuilder::AddElement(const ElementDrawable& drawable) {
    const float alpha = CanvasGroup::EffectiveAlpha(*drawable.object);
    if (!(alpha > 0.0f)) {
        return;
    }
    orrin_render_element out{};
    out.name = drawable.object->name().c_str();
    out.alpha = alpha;
    bool visible = false;
    if (drawable.image != nullptr) {
        const Image& image = *drawable.image;
        out.has_image = 1;
        CopyColor(image.color(), out.color);
        out.sprite = image.sprite().empty() ? nullptr : image.sprite().c_str();
        out.fill_amount = image.fillAmount();
        out.fill_method = FillMethodOf(image.fillMethod());
        visible = image.color().a > 0.0f && image.fillAmount() > 0.0f;
    } else if (drawable.rawImage != nullptr && drawable.rawImage->texture()) {
        const RawImage& raw = *drawable.rawImage;
        out.has_image = 1;
        CopyColor(raw.color(), out.color);
        out.texture_id = TextureId(raw.texture());
        const UiRect uv = raw.uvRect();
        out.uv_rect[0] = uv.x;
        out.uv_rect[1] = uv.y;
        out.uv_rect[2] = uv.width;
        out.uv_rect[3] = uv.height;
        out.fill_amount = 1.0f;
        out.fill_method = ORRIN_FILL_RADIAL_360;
        visible = raw.color().a > 0.0f && out.texture_id != 0;
    }
    if (drawable.text != nullptr && !drawable.text->text().empty()) {
        const Text& text = *drawable.text;
        out.text = text.text().c_str();
        out.font_size = text.fontSize();
        out.text_alignment = AlignmentOf(text.alignment());
        out.text_wraps = text.wraps() ? 1 : 0;
        CopyColor(text.color(), out.text_color);
        visible = visible || text.color().a > 0.0f;
    }
    if (drawable.polyline != nullptr && drawable.polyline->points().size() >= 2) {
        const UiPolyline& polyline = *drawable.polyline;
        const UiRect rect = drawable.rect->WorldRectInPixels();
        elementLineStarts_.push_back(elementPoints_.size());
        for (const Vec2& point : polyline.points()) {
            elementPoints_.push_back(rect.x + point.x);
            elementPoints_.push_back(rect.y + point.y);
        }
        out.line_point_count = static_cast<int32_t>(polyline.points().size());
        out.line_width = polyline.lineThickness();
        CopyColor(polyline.color(), out.line_color);
        visible = visible || polyline.color().a > 0.0f;
    }
    if (!visible) {
        return;
    }

    // Scale and rotation of the element's object turn its laid-out rectangle round its pivot.
    const UiRect laid = drawable.rect->WorldRectInPixels();
    const Vec2 pivot = drawable.rect->WorldPositionInPixels();
    const Transform& transform = drawable.object->transform();
    const Vec3 scale = transform.lossyScale();
    out.rect[0] = pivot.x + (laid.x - pivot.x) * scale.x;
    out.rect[1] = pivot.y + (laid.y - pivot.y) * scale.y;
    out.rect[2] = laid.width * scale.x;
    out.rect[3] = laid.height * scale.y;
    out.pivot[0] = pivot.x;
    out.pivot[1] = pivot.y;
    // The turn the screen shows: where the element's own x axis points, x right and y up.
    const Vec3 axis = transform.right();
    out.rotation =
        axis.y == 0.0f && axis.x > 0.0f ? 0.0f : std::atan2(axis.y, axis.x) * (360.0f / kTwoPi);
    elementOut_.push_back(out);
}

void RenderListBuilder::PointPointers() {
    size_t next = 0;
    for (orrin_render_line& line : lineOut_) {
        line.points = linePoints_.data() + lineStarts_[next++];
    }
    next = 0;
    for (orrin_render_particles& particles : particleOut_) {
        particles.points = particlePoints_.data() + particleStarts_[next++];
    }
    next = 0;
    for (orrin_render_element& element : elementOut_) {
        if (element.line_point_count > 0) {
            element.line_points = elementPoints_.data() + elementLineStarts_[next++];
        }
    }
    list_.cameras = cameraOut_.data();
    list_.camera_count = static_cast<int32_t>(cameraOut_.size());
    list_.items = itemOut_.data();
    list_.item_count = static_cast<int32_t>(itemOut_.size());
    list_.lines = lineOut_.data();
    list_.line_count = static_cast<int32_t>(lineOut_.size());
    list_.particles = particleOut_.data();
    list_.particles_count = static_cast<int32_t>(particleOut_.size());
    list_.labels = labelOut_.data();
    list_.label_count = static_cast<int32_t>(labelOut_.size());
    list_.meshes = meshOut_.data();
    list_.mesh_count = static_cast<int32_t>(meshOut_.size());
    list_.textures = textureOut_.data();
    list_.texture_count = static_cast<int32_t>(textureOut_.size());
    list_.released_meshes = releasedMeshes_.data();
    list_.released_mesh_count = static_cast<int32_t>(releasedMeshes_.size());
    list_.released_textures = releasedTextures_.data();
    list_.released_texture_count = static_cast<int32_t>(releasedTextures_.size());
    list_.elements = elementOut_.data();
    list_.element_count = static_cast<int32_t>(elementOut_.size());
}

}  // namespace orrin::platform
