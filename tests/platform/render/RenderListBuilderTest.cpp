// The render list builder over a small scene of its own: what goes out when data changes or goes
// away, what the interface part makes of rectangles, groups and lines, and what each camera
// takes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Screen.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderListBuilder.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPolyline.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

std::vector<int32_t> Ids(const int32_t* ids, int32_t count) {
    return {ids, ids + count};
}

std::vector<int32_t> SentMeshes(const orrin_render_list& list) {
    std::vector<int32_t> ids;
    for (int i = 0; i < list.mesh_count; ++i) {
        ids.push_back(list.meshes[i].id);
    }
    return ids;
}

class RenderListBuilderTest : public testing::EngineFixture {
protected:
    RenderListBuilderTest() {
        Screen::SetSize(1000, 2000);
        SceneObject& eye = scene().CreateObject("Eye");
        camera = &eye.AddComponent<Camera>();
        Frame();
    }

    MeshRenderer& Show(const char* name, std::shared_ptr<Mesh> mesh) {
        SceneObject& object = scene().CreateObject(name);
        object.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
        return object.AddComponent<MeshRenderer>();
    }

    SceneObject& UiObject(const char* name, Vec2 anchor, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object =
            scene().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        return object;
    }

    const orrin_render_list& Build() { return builder.Build(player); }

    Camera* camera = nullptr;
    RenderListBuilder builder;
};

TEST_F(RenderListBuilderTest, MeshDataGoesOutWhenNewOrChangedAndItsIdIsReleasedWhenItGoes) {
    auto mesh = Triangle();
    SceneObject& a = Show("A", mesh).gameObject();
    SceneObject& b = Show("B", mesh).gameObject();
    const orrin_render_list& first = Build();
    ASSERT_EQ(first.item_count, 2);
    ASSERT_EQ(SentMeshes(first).size(), 1u) << "two items of one mesh send it once";
    const int32_t id = first.meshes[0].id;
    EXPECT_EQ(first.items[0].mesh_id, id);
    EXPECT_EQ(first.meshes[0].index_count, 3);
    EXPECT_EQ(first.meshes[0].positions[4], 1.0f);
    const uint32_t version = first.meshes[0].version;

    EXPECT_TRUE(SentMeshes(Build()).empty());
    mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    const orrin_render_list& changed = Build();
    ASSERT_EQ(SentMeshes(changed), std::vector<int32_t>{id});
    EXPECT_GT(changed.meshes[0].version, version);
    EXPECT_EQ(changed.meshes[0].positions[4], 2.0f);

    a.Destroy();
    b.Destroy();
    mesh.reset();
    Frame();
    const orrin_render_list& gone = Build();
    EXPECT_EQ(gone.item_count, 0);
    EXPECT_EQ(Ids(gone.released_meshes, gone.released_mesh_count), std::vector<int32_t>{id});
    EXPECT_EQ(Build().released_mesh_count, 0) << "released once";
}

TEST_F(RenderListBuilderTest, TexturesOfMaterialsAndRawImagesGoOutOnceAndAgainWhenApplied) {
    auto texture = std::make_shared<Texture2D>(2, 2, PixelFormat::RGBA32);
    auto material = std::make_shared<Material>();
    material->mainTexture = texture;
    Show("Textured", Triangle()).SetMaterial(material);
    UiObject("Preview", {0.5f, 0.5f}, {10.0f, 10.0f}).AddComponent<RawImage>().SetTexture(texture);

    const orrin_render_list& first = Build();
    ASSERT_EQ(first.texture_count, 1);
    const orrin_render_texture& sent = first.textures[0];
    EXPECT_EQ(sent.width, 2);
    EXPECT_EQ(sent.format, ORRIN_PIXEL_FORMAT_RGBA32);
    EXPECT_EQ(sent.byte_count, 16);
    EXPECT_EQ(first.items[0].material.texture_id, sent.id);
    EXPECT_EQ(first.items[0].material.shader, ORRIN_SHADER_UNLIT_TEXTURE);
    ASSERT_EQ(first.element_count, 1);
    EXPECT_EQ(first.elements[0].texture_id, sent.id);

    EXPECT_EQ(Build().texture_count, 0);
    texture->GetRawTextureData()[0] = 255;
    EXPECT_EQ(Build().texture_count, 0) << "written but not applied";
    texture->Apply();
    EXPECT_EQ(Build().texture_count, 1);
}

TEST_F(RenderListBuilderTest, MaterialsTellTheirShaderAndQueue) {
    struct Case {
        const char* name;
        float alpha;
        int queue;
        int32_t shader;
        int32_t effectiveQueue;
    };
    const Case cases[] = {
        {"opaque", 1.0f, Material::kQueueFromShader, ORRIN_SHADER_UNLIT_COLOR, 2000},
        {"see-through", 0.5f, Material::kQueueFromShader, ORRIN_SHADER_TRANSPARENT, 3000},
        {"own queue", 1.0f, 2450, ORRIN_SHADER_UNLIT_COLOR, 2450},
        {"late opaque", 1.0f, 3100, ORRIN_SHADER_TRANSPARENT, 3100},
    };
    for (const Case& c : cases) {
        auto material = std::make_shared<Material>();
        material->color.a = c.alpha;
        material->renderQueue = c.queue;
        Show(c.name, Triangle()).SetMaterial(material);
    }
    const orrin_render_list& list = Build();
    ASSERT_EQ(list.item_count, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(list.items[i].material.shader, cases[i].shader);
        EXPECT_EQ(list.items[i].material.render_queue, cases[i].effectiveQueue);
        EXPECT_EQ(list.items[i].material.color[3], cases[i].alpha);
    }
}

TEST_F(RenderListBuilderTest, WhatIsActivatedAfterABuildIsInTheNextOne) {
    MeshRenderer& shown = Show("Late", Triangle());
    shown.gameObject().SetActive(false);
    EXPECT_EQ(Build().item_count, 0);
    shown.gameObject().SetActive(true);
    EXPECT_EQ(Build().item_count, 1);
    shown.SetEnabled(false);
    EXPECT_EQ(Build().item_count, 0);
}

TEST_F(RenderListBuilderTest, EachCameraTakesTheLayersItsMaskHolds) {
    Show("Default", Triangle());
    Show("Wall", Triangle()).gameObject().SetLayer(8);
    SceneObject& second = scene().CreateObject("Minimap");
    second.AddComponent<Camera>().SetCullingMask(1u << 8);
    Frame();
    const orrin_render_list& list = Build();
    ASSERT_EQ(list.camera_count, 2);
    EXPECT_EQ(list.cameras[0].item_count, 2);
    EXPECT_EQ(list.cameras[1].item_count, 1);
    EXPECT_EQ(list.items[list.cameras[1].item_first].layer, 8);
}

TEST_F(RenderListBuilderTest, TheCameraBackgroundFollowsTheIntrinsics) {
    struct Case {
        const char* name;
        float cx;
        int32_t width;
        int32_t height;
        float x, y, widthOut, heightOut;
    };
    // Screen 1000 x 2000: the image is scaled to cover it and centred, so a wider one is cut at
    // the sides and a narrower one at the top and bottom; the principal point moves the
    // optical axis, not the picture.
    const Case cases[] = {
        {"same shape", 240.0f, 480, 960, 0.0f, 0.0f, 1000.0f, 2000.0f},
        {"wider", 360.0f, 720, 960, -250.0f, 0.0f, 1500.0f, 2000.0f},
        {"off centre", 180.0f, 720, 960, -250.0f, 0.0f, 1500.0f, 2000.0f},
        {"narrower", 240.0f, 480, 1280, 0.0f, -1000.0f / 3.0f, 1000.0f, 8000.0f / 3.0f},
    };
    EXPECT_EQ(Build().cameras[0].has_background, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(camera->SetFromIntrinsics(800.0f, 800.0f, c.cx, 480.0f, c.width, c.height));
        const orrin_render_camera& out = Build().cameras[0];
        ASSERT_EQ(out.has_background, 1);
        EXPECT_NEAR(out.background[0], c.x, 1e-3f);
        EXPECT_NEAR(out.background[1], c.y, 1e-3f);
        EXPECT_NEAR(out.background[2], c.widthOut, 1e-3f);
        EXPECT_NEAR(out.background[3], c.heightOut, 1e-3f);
    }
}

TEST_F(RenderListBuilderTest, ElementsAreLaidOutScaledAndTurnedRoundTheirPivot) {
    SceneObject& plain = UiObject("Plain", {0.5f, 0.5f}, {100.0f, 50.0f});
    plain.AddComponent<Image>().SetSprite("Dot");
    SceneObject& popped = UiObject("Popped", {0.5f, 0.5f}, {100.0f, 50.0f});
    popped.AddComponent<Image>();
    popped.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject& turned = UiObject("Turned", {0.5f, 0.5f}, {100.0f, 50.0f});
    turned.AddComponent<Image>();
    turned.transform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 90.0f));

    const orrin_render_list& list = Build();
    ASSERT_EQ(list.element_count, 3);
    const orrin_render_element& a = list.elements[0];
    EXPECT_STREQ(a.sprite, "Dot");
    EXPECT_EQ((std::vector<float>(a.rect, a.rect + 4)),
              (std::vector<float>{450.0f, 975.0f, 100.0f, 50.0f}));
    const orrin_render_element& b = list.elements[1];
    EXPECT_EQ(b.sprite, nullptr);
    EXPECT_EQ((std::vector<float>(b.rect, b.rect + 4)),
              (std::vector<float>{400.0f, 950.0f, 200.0f, 100.0f}));
    EXPECT_EQ(b.pivot[0], 500.0f);
    EXPECT_EQ(b.pivot[1], 1000.0f);
    EXPECT_EQ(a.rotation, 0.0f);
    EXPECT_NEAR(std::fabs(list.elements[2].rotation), 90.0f, 1e-3f);
}

TEST_F(RenderListBuilderTest, HiddenAndFullyTransparentElementsAreLeftOut) {
    SceneObject& panel = UiObject("Panel", {0.5f, 0.5f}, {400.0f, 400.0f});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    UiObject("Label", {0.5f, 0.5f}, {100.0f, 40.0f}, &panel).AddComponent<Text>().SetText("Hi");
    SceneObject& clear = UiObject("Clear", {0.5f, 0.5f}, {10.0f, 10.0f});
    clear.AddComponent<Image>().SetAlpha(0.0f);
    UiObject("EmptyText", {0.5f, 0.5f}, {10.0f, 10.0f}).AddComponent<Text>();
    SceneObject& off = UiObject("Off", {0.5f, 0.5f}, {10.0f, 10.0f});
    off.AddComponent<Image>();
    off.SetActive(false);

    group.SetAlpha(0.5f);
    const orrin_render_list& half = Build();
    ASSERT_EQ(half.element_count, 1);
    EXPECT_STREQ(half.elements[0].name, "Label");
    EXPECT_STREQ(half.elements[0].text, "Hi");
    EXPECT_EQ(half.elements[0].alpha, 0.5f);
    EXPECT_EQ(half.elements[0].has_image, 0);

    group.SetAlpha(0.0f);
    EXPECT_EQ(Build().element_count, 0);
}

TEST_F(RenderListBuilderTest, PolylinePointsAndLocalLinesComeOutInTheirScreenAndWorld) {
    SceneObject& map = UiObject("Minimap", {0.0f, 0.0f}, {200.0f, 200.0f});
    map.GetComponent<RectTransform>()->SetPivot({0.0f, 0.0f});
    auto& polyline = map.AddComponent<UiPolyline>();
    const std::vector<Vec2> points{{0.0f, 0.0f}, {10.0f, 20.0f}};
    polyline.SetPoints(points);

    SceneObject& holder = scene().CreateObject("Line");
    holder.transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& line = holder.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.loop = true;
    const std::vector<Vec3> local{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    line.SetPositions(local);

    const orrin_render_list& list = Build();
    ASSERT_EQ(list.element_count, 1);
    const orrin_render_element& element = list.elements[0];
    ASSERT_EQ(element.line_point_count, 2);
    EXPECT_EQ((std::vector<float>(element.line_points, element.line_points + 4)),
              (std::vector<float>{0.0f, 0.0f, 10.0f, 20.0f}));
    ASSERT_EQ(list.line_count, 1);
    EXPECT_EQ(list.lines[0].loop, 1);
    EXPECT_EQ((std::vector<float>(list.lines[0].points, list.lines[0].points + 6)),
              (std::vector<float>{1.0f, 2.0f, 3.0f, 2.0f, 2.0f, 3.0f}));
}

TEST_F(RenderListBuilderTest, AParticleBurstSpreadsWhileItLives) {
    SceneObject& holder = scene().CreateObject("Burst");
    auto& particles = holder.AddComponent<ParticleSystem>();
    particles.loop = false;
    particles.burstCount = 4;
    EXPECT_EQ(Build().particles_count, 0) << "not playing";
    particles.Play();
    Frames(30, 1.0f / 60.0f);
    const orrin_render_list& list = Build();
    ASSERT_EQ(list.particles_count, 1);
    ASSERT_EQ(list.particles[0].point_count, 4);
    const float* p = list.particles[0].points;
    EXPECT_NEAR(std::hypot(p[0], p[2]), 0.5f * particles.startSpeed, 1e-3f);
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(Build().particles_count, 0) << "past its lifetime";
}

TEST_F(RenderListBuilderTest, TextsOutsideTheInterfaceAreLabelsOfTheOverlay) {
    SceneObject& holder = scene().CreateObject("Distance");
    holder.transform().SetPosition({0.0f, 1.0f, 2.0f});
    auto& text = holder.AddComponent<Text>();
    text.SetText("1.20M");
    text.SetColor(Color::white());
    const orrin_render_list& list = Build();
    EXPECT_EQ(list.element_count, 0);
    ASSERT_EQ(list.label_count, 1);
    EXPECT_STREQ(list.labels[0].text, "1.20M");
    EXPECT_STREQ(list.labels[0].name, "Distance");
    EXPECT_EQ(list.labels[0].position[2], 2.0f);
}

}  // namespace
}  // namespace orrin::platform
