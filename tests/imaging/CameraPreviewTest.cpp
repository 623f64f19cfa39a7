#include "imaging/CameraPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ar/ArFeed.h"
#include "ar/DeviceCameraManager.h"
#include "platform/image/ImageView.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

class CameraPreviewTest : public testing::EngineFixture {
protected:
    CameraPreviewTest() {
        cameras = &scene().CreateObject("Device Cameras").AddComponent<ar::DeviceCameraManager>();
        ar::ArFeed::Attach(player, *cameras);
        pixels.assign(4 * 2 * 3, 0);
    }
    void CameraFrame(const std::string& name, bool front, uint8_t value) {
        pixels.assign(pixels.size(), value);
        const platform::ImageView image{
            platform::PixelFormat::RGB24, 4, 2, {pixels.data(), nullptr}, {12, 0}};
        ar::ArFeed::DeviceCameraFrame(player, name, front, image);
    }
    CameraPreview& MakePreview() {
        platform::SceneObject& object = scene().CreateObject("Preview");
        image = &object.AddComponent<platform::RawImage>();
        auto& preview = object.AddComponent<CameraPreview>();
        preview.CameraImage = image;
        preview.DeviceCameras = cameras;
        return preview;
    }

    ar::DeviceCameraManager* cameras = nullptr;
    platform::RawImage* image = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(CameraPreviewTest, ShowsTheFirstCameraThatFacesAwayOrElseTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> devices;  // name, front-facing
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a back camera after a front one", {{"selfie", true}, {"back", false}}, "back"},
        {"only front cameras", {{"selfie", true}, {"selfie2", true}}, "selfie"},
        {"no camera", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.LoadScene(0);
        cameras = &scene().CreateObject("Device Cameras").AddComponent<ar::DeviceCameraManager>();
        ar::ArFeed::Attach(player, *cameras);
        for (const auto& [name, front] : c.devices) {
            CameraFrame(name, front, 10);
        }
        CameraPreview& preview = MakePreview();
        Frame();
        EXPECT_EQ(preview.deviceName(), c.shown);
        EXPECT_EQ(image->texture() != nullptr, !c.shown.empty());
        if (c.shown.empty()) {
            continue;
        }
        // The shown camera's next frame reaches the picture; another camera's does not.
        const auto shown =
            std::find_if(c.devices.begin(), c.devices.end(),
                         [&](const auto& device) { return device.first == c.shown; });
        CameraFrame(c.shown, shown->second, 200);
        ASSERT_EQ(image->texture()->width(), 4);
        EXPECT_EQ(image->texture()->GetRawTextureData()[0], 200);
        for (const auto& [name, front] : c.devices) {
            if (name != c.shown) {
                CameraFrame(name, front, 50);
            }
        }
        EXPECT_EQ(image->texture()->GetRawTextureData()[0], 200);
    }
}

TEST_F(CameraPreviewTest, FramesCycleThroughAFewBuffersAndALentPictureStaysWhole) {
    CameraFrame("back", false, 1);
    CameraPreview& preview = MakePreview();
    Frame();
    const platform::Texture2D* shown = image->texture().get();
    EXPECT_EQ(CameraPreview::Showing(shown), &preview);
    const platform::Texture2D other(4, 2, platform::PixelFormat::RGB24);
    EXPECT_EQ(CameraPreview::Showing(&other), nullptr);
    EXPECT_EQ(CameraPreview::Showing(nullptr), nullptr);

    // Steady state: the same few buffers come round, none is made per frame.
    std::vector<const uint8_t*> seen;
    for (int i = 0; i < 20; ++i) {
        CameraFrame("back", false, static_cast<uint8_t>(i));
        const uint8_t* data = image->texture()->GetRawTextureData().data();
        if (i >= 4 && std::find(seen.begin(), seen.end(), data) == seen.end()) {
            seen.push_back(data);
        }
    }
    EXPECT_LE(seen.size(), 2u);

    CameraFrame("back", false, 77);
    CameraPreview::LentPicture lent;
    ASSERT_TRUE(preview.LendPicture(lent));
    CameraPreview::LentPicture second;
    EXPECT_FALSE(preview.LendPicture(second)) << "one at a time";
    const std::vector<uint8_t> lentBytes(lent.pixels().begin(), lent.pixels().end());
    ASSERT_EQ(lent.width(), 4);
    ASSERT_EQ(lent.height(), 2);
    for (int i = 0; i < 10; ++i) {
        CameraFrame("back", false, static_cast<uint8_t>(100 + i));
        EXPECT_NE(image->texture()->GetRawTextureData().data(), lent.pixels().data());
    }
    EXPECT_EQ(std::vector<uint8_t>(lent.pixels().begin(), lent.pixels().end()), lentBytes);
    EXPECT_EQ(image->texture()->GetRawTextureData()[0], 109) << "the preview went on";

    // Once given back, the buffer comes round again.
    lent.Release();
    EXPECT_TRUE(lent.empty());
    EXPECT_TRUE(preview.LendPicture(second));

    // A picture lent when the preview and its image go (and the texture with them) stays
    // readable.
    const std::vector<uint8_t> last(second.pixels().begin(), second.pixels().end());
    preview.gameObject().Destroy();
    Frame();
    EXPECT_EQ(std::vector<uint8_t>(second.pixels().begin(), second.pixels().end()), last);
    EXPECT_EQ(CameraPreview::Showing(shown), nullptr);
}

}  // namespace
}  // namespace orrin
